#pragma once

namespace galewright {

// The columns of the deck's fields that the programs read for their meaning:
// column k of the table holds field k of a record.
struct AtcfColumns {
    static constexpr int kBasin = 1;
    static constexpr int kCycloneNumber = 2;
    static constexpr int kDateTime = 3;       // YYYYMMDDHH
    static constexpr int kTechniqueNumber = 4; // a best track's minutes
    static constexpr int kTechnique = 5;
    static constexpr int kForecastHour = 6;
    static constexpr int kLatitude = 7;
    static constexpr int kLongitude = 8;
    static constexpr int kMaxWind = 9;
    static constexpr int kPressure = 10;
    static constexpr int kLevel = 11; // the system's type: TD, TS, TY, EX, ...
    static constexpr int kRadiiThreshold = 12;
    static constexpr int kQuadrantCode = 13;
    static constexpr int kFirstRadius = 14; // 14 to 17: the four quadrants
    static constexpr int kOuterIsobar = 18;
    static constexpr int kMaxWindRadius = 20;
};

} // namespace galewright
