// The picker's zoom arithmetic and the storm track it draws: which rows
// join into lines, their intensity classes, and the picked pixel at every
// zoom.

#include "decktable.h"
#include "mapgeometry.h"
#include "mapzoom.h"
#include "stormtrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace galewright;

namespace {

struct Row {
    std::string dateTime;
    std::string technique;
    std::string hour;
    std::string latitude;
    std::string longitude;
    std::string wind;
};

DeckTable tableOf(const std::vector<Row>& rows)
{
    DeckTable table;
    for (const Row& row : rows) {
        const std::vector<std::string_view> fields{"WP", "11", row.dateTime, "", row.technique,
                                                   row.hour, row.latitude, row.longitude, row.wind};
        table.appendRow(fields);
    }
    return table;
}

} // namespace

TEST(MapZoom, StepsPercentsAndLimits)
{
    EXPECT_EQ(MapZoom().percent(), 100);
    EXPECT_EQ(MapZoom(-1).percent(), 50);
    EXPECT_EQ(MapZoom(2).percent(), 400);
    EXPECT_EQ(MapZoom(7).percent(), 400);
    EXPECT_EQ(MapZoom(-3).percent(), 50);
    EXPECT_FALSE(MapZoom(2).canZoomIn());
    EXPECT_FALSE(MapZoom(-1).canZoomOut());
    EXPECT_EQ(MapZoom::fromPercent(200), MapZoom(1));
    EXPECT_EQ(MapZoom::fromPercent(300), MapZoom(0)); // not a zoom the picker has
    EXPECT_EQ(MapZoom(-1).viewLength(361), 181);     // the odd last row stays
    EXPECT_EQ(MapZoom(2).viewLength(360), 1440);
}

// A display position on the map, and the map pixel under it: the same
// geographic point is the same map pixel at every zoom, and a position a
// hair below a whole display pixel (as 10 / 1.5 * 1.5 comes out) is that
// pixel.
TEST(MapZoom, MapPixelUnderThePointer)
{
    const int mapPixel = 123;
    for (int step = MapZoom::kSmallestStep; step <= MapZoom::kLargestStep; ++step) {
        const MapZoom zoom(step);
        EXPECT_EQ(zoom.mapPixelAt(zoom.viewCentreOf(mapPixel)), mapPixel) << zoom.percent();
    }
    EXPECT_EQ(MapZoom(0).mapPixelAt(9.9999999999), 10);
    EXPECT_EQ(MapZoom(0).mapPixelAt(9.99), 9);
    EXPECT_EQ(MapZoom(2).mapPixelAt(7.99), 1);
    EXPECT_EQ(MapZoom(2).mapPixelAt(8.0), 2);
    EXPECT_EQ(MapZoom(-1).mapPixelAt(5.0), 10);
    EXPECT_EQ(MapZoom(0).mapPixelAt(-0.5), -1); // left of the map
    EXPECT_EQ(anchoredScrollPosition(500.0, 180.0, 1000), 320);
    EXPECT_EQ(anchoredScrollPosition(100.0, 180.0, 1000), 0);
    EXPECT_EQ(anchoredScrollPosition(1900.0, 180.0, 1000), 1000);
    EXPECT_EQ(anchoredScrollPosition(1900.0, 180.0, -5), 0);
}

TEST(StormTrack, IntensityClasses)
{
    const std::vector<std::pair<std::string, IntensityClass>> cases{
        {"", IntensityClass::Unknown},       {"x", IntensityClass::Unknown},
        {"-5", IntensityClass::Unknown},     {"0", IntensityClass::Below34},
        {" 33", IntensityClass::Below34},    {"34", IntensityClass::From34To63},
        {"63", IntensityClass::From34To63},  {"64", IntensityClass::From64To82},
        {"82", IntensityClass::From64To82},  {"83", IntensityClass::From83To95},
        {"95", IntensityClass::From83To95},  {"96", IntensityClass::From96To112},
        {"112", IntensityClass::From96To112}, {"113", IntensityClass::From113To136},
        {"136", IntensityClass::From113To136}, {"137", IntensityClass::From137},
        {"99999999999999", IntensityClass::From137},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(intensityClass(text), expected) << text;
}

TEST(StormTrack, StrictPositions)
{
    for (const char* good : {"0N", "235N", "900S", " 120N "})
        EXPECT_TRUE(isStrictLatitude(good)) << good;
    for (const char* bad : {"", "N", "901N", "0235N", "23.5N", "235", "235E", "-5N", "235n"})
        EXPECT_FALSE(isStrictLatitude(bad)) << bad;
    EXPECT_TRUE(isStrictLongitude("1800W"));
    EXPECT_FALSE(isStrictLongitude("1801E"));
    EXPECT_FALSE(isStrictLongitude("99999E"));
}

TEST(StormTrack, RowsOfTheShownTechniqueJoinedByForecast)
{
    const DeckTable table = tableOf({
        {"2014072712", "BEST", "0", "120N", "1514E", "30"},   // 1
        {"2014072712", "BEST", "0", "120N", "1514E", "30"},   // 2: a second wind-radii row
        {"2014072718", "BEST", "0", "125N", "1500E", "65"},   // 3
        {"2014072718", "JTWC", "0", "125N", "1500E", "65"},   // 4
        {"2014072718", "JTWC", "12", "130N", "1490E", "90"},  // 5
        {"2014072800", "JTWC", "0", "130N", "1480E", "100"},  // 6: the next forecast
        {"2014072800", "BEST", "0", "", "", "70"},            // 7: no position
        {"2014072806", " BEST ", "", "135N", "1470E", "140"}, // 8
    });
    MapGeometry geometry; // 360 x 180: one pixel a degree
    EXPECT_EQ(shownTechnique(table, 5), "JTWC");
    EXPECT_EQ(shownTechnique(table, -1), "BEST");
    EXPECT_EQ(shownTechnique(tableOf({{"2014072712", " ", "0", "1N", "1E", "1"}}), 1), "BEST");

    const std::vector<TrackPoint> best = stormTrack(table, geometry, "BEST");
    const std::vector<TrackPoint> expectedBest{
        {151, 78, IntensityClass::Below34, true},
        {151, 78, IntensityClass::Below34, false},
        {150, 77, IntensityClass::From64To82, false},
        {147, 76, IntensityClass::From137, false},
    };
    EXPECT_EQ(best, expectedBest);

    const std::vector<TrackPoint> aid = stormTrack(table, geometry, "JTWC");
    ASSERT_EQ(aid.size(), 3U);
    EXPECT_FALSE(aid[1].startsLine); // the same forecast
    EXPECT_TRUE(aid[2].startsLine);  // the next one
    EXPECT_EQ(aid[1].intensity, IntensityClass::From83To95);
    EXPECT_TRUE(stormTrack(table, geometry, "CARQ").empty());
}

// A track over the prime meridian steps from the right edge of the map to
// the left: no line across the whole map.
TEST(StormTrack, NoLineAcrossTheMapEdges)
{
    const DeckTable table = tableOf({
        {"2014072712", "BEST", "0", "300N", "5W", "30"},
        {"2014072718", "BEST", "0", "300N", "5E", "30"},
        {"2014072800", "BEST", "0", "300N", "15E", "30"},
    });
    const std::vector<TrackPoint> track = stormTrack(table, MapGeometry(), "BEST");
    ASSERT_EQ(track.size(), 3U);
    EXPECT_EQ(track[0].x, 359);
    EXPECT_TRUE(track[1].startsLine);
    EXPECT_FALSE(track[2].startsLine);
}
