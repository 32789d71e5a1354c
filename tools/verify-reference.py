#!/usr/bin/env python3
"""An independent reckoning of aid track errors, to hold galewright-deck
verify against: standard library only, written from the verification rules
and not from the program.

    tools/verify-reference.py ADECK BDECK AID [HOUR ...]

prints, for each forecast hour (24 48 72 by default), the mean track error
of AID in nautical miles and its number of cases.
"""
import math
import sys
from datetime import datetime, timedelta

NO_CYCLONE = {"DB", "LO", "WV", "EX", "ET", "PT", "IN", "DS"}


def fields(path):
    with open(path, "rb") as deck:
        for raw in deck:
            line = raw.rstrip(b"\n").rstrip(b"\r")
            if line:
                yield [f.strip().decode("latin-1") for f in line.split(b",")]


def coordinate(text, positive, negative):
    text = text.strip().upper()
    if len(text) < 2 or text[-1] not in (positive, negative) or not text[:-1].isdigit():
        return None
    value = int(text[:-1]) / 10.0
    return value if text[-1] == positive else -value


def position(f):
    if len(f) < 8:
        return None
    lat = coordinate(f[6], "N", "S")
    lon = coordinate(f[7], "E", "W")
    if lat is None or lon is None or (lat == 0 and lon == 0):
        return None
    return lat, lon


def storm(f):
    try:
        return f[0].upper(), int(f[1])
    except (IndexError, ValueError):
        return None


def best_track(path):
    points = {}
    key = None
    for f in fields(path):
        if len(f) < 5 or f[4] != "BEST":
            continue
        minutes = int(f[3]) if f[3].strip() else 0
        when = datetime.strptime(f[2], "%Y%m%d%H") + timedelta(minutes=minutes)
        where = position(f)
        if where is None or when in points:
            continue
        key = key or storm(f)
        points[when] = (where, f[10].upper() if len(f) > 10 else "")
    return key, points


def haversine_nm(lat1, lon1, lat2, lon2):
    radius = 60 * 180 / math.pi
    p1, p2 = math.radians(lat1), math.radians(lat2)
    a = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(math.radians(lon2 - lon1) / 2) ** 2
    return 2 * radius * math.asin(min(1.0, math.sqrt(a)))


def main():
    adeck, bdeck, aid = sys.argv[1:4]
    hours = [int(h) for h in sys.argv[4:]] or [24, 48, 72]
    key, best = best_track(bdeck)
    seen = set()
    errors = {h: [] for h in hours}
    for f in fields(adeck):
        if len(f) < 8 or f[4] != aid or storm(f) != key:
            continue
        try:
            hour = int(f[5])
        except ValueError:
            continue
        where = position(f)
        if hour < 0 or where is None or (f[2], hour) in seen:
            continue
        seen.add((f[2], hour))
        if hour not in errors:
            continue
        init = datetime.strptime(f[2], "%Y%m%d%H")
        at_init = best.get(init)
        at_valid = best.get(init + timedelta(hours=hour))
        if not at_init or not at_valid or at_init[1] in NO_CYCLONE or at_valid[1] in NO_CYCLONE:
            continue
        (blat, blon), _ = at_valid
        errors[hour].append(haversine_nm(blat, blon, where[0], where[1]))
    for hour in hours:
        cases = errors[hour]
        mean = sum(cases) / len(cases) if cases else float("nan")
        print(f"{aid} {hour:3d} h: {mean:6.1f} n mi  ({len(cases)} cases)")


if __name__ == "__main__":
    main()
