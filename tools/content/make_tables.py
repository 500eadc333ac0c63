#!/usr/bin/env python3
"""Writes the large configuration tables and the card names from the rules below.

    python3 tools/content/make_tables.py      (from the repository's root; no arguments)

It rewrites, under assets/: tables/ModelID.json, tables/Castle.json, tables/Castle_spec.json,
tables/CastleMoney.json, tables/CastleMonster.json, tables/CastleDaETheme.json, tables/CastleDaEPool.json,
tables/Collection_card.json and strings/card_names.json. The other tables are written by hand.

The output depends on nothing but this file and strings/toys.json: every draw comes from a seeded random source,
so running it twice gives the same files. Tune a level by changing the rules (or the per-level overrides near the
end of `main_line`), run it, and commit the script and its output together. The content test checks the result.

Model ids are fixed once given: a new toy gets the next free id at the end of TOYS, never a place in the middle.
"""

import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"

# Toys in the order their ids were given; ids 1001 to 1047, then 1055 onwards (1048 to 1054 are the fixed models).
TOYS = [
    ("apple", "fruit"), ("banana", "fruit"), ("cherry", "fruit"), ("grapes", "fruit"), ("lemon", "fruit"),
    ("orange", "fruit"), ("pear", "fruit"), ("pineapple", "fruit"), ("strawberry", "fruit"),
    ("watermelon", "fruit"),
    ("carrot", "food"), ("cheese", "food"), ("croissant", "food"), ("eggplant", "food"), ("fried_egg", "food"),
    ("mushroom", "food"),
    ("burger", "grill"), ("drumstick", "grill"), ("fries", "grill"), ("hot_dog", "grill"), ("pizza", "grill"),
    ("cake_slice", "sweets"), ("candy", "sweets"), ("cookie", "sweets"), ("cupcake", "sweets"), ("donut", "sweets"),
    ("heart_candy", "sweets"), ("ice_cream", "sweets"), ("lollipop", "sweets"), ("macaron", "sweets"),
    ("bunny", "animals"), ("cat", "animals"), ("chick", "animals"), ("duck", "animals"), ("fish", "animals"),
    ("frog", "animals"), ("ladybug", "animals"), ("owl", "animals"), ("penguin", "animals"), ("pig", "animals"),
    ("snail", "animals"), ("teddy_bear", "animals"),
    ("basketball", "sport"), ("bowling_pin", "sport"), ("dumbbell", "sport"), ("football", "sport"),
    ("medal", "sport"),
    # 1055 onwards
    ("tennis_ball", "sport"), ("trophy", "sport"),
    ("ball", "toys"), ("balloon", "toys"), ("block", "toys"), ("boat", "vehicles"), ("car", "vehicles"),
    ("dice", "toys"), ("plane", "vehicles"), ("robot", "toys"), ("rocket", "toys"), ("spinning_top", "toys"),
    ("star", "toys"), ("train", "vehicles"), ("truck", "vehicles"), ("yo_yo", "toys"),
    ("bell", "household"), ("cactus", "household"), ("clock", "household"), ("crown", "household"),
    ("diamond", "household"), ("gift_box", "household"), ("lamp", "household"), ("light_bulb", "household"),
    ("magnet", "household"), ("mug", "household"), ("teapot", "household"),
]
FIXED = [
    (1048, "wood_box"), (1049, "special_2_red"), (1050, "special_2_blue"), (1051, "special_2_green"),
    (1052, "coffer"), (1053, "special_4"), (1054, "slot_machine"),
    (1082, "M_brellow_1_yellow"), (1083, "goose"), (1084, "MoneyPp"), (1085, "MoneyConfuse"),
]
COLOURS = {"special_2_red": "red", "special_2_blue": "blue", "special_2_green": "green",
           "M_brellow_1_yellow": "yellow"}

WOOD_BOX, RED, BLUE, GREEN, COFFER, KEY = 1048, 1049, 1050, 1051, 1052, 1053
BRELLOW, GOOSE = 1082, 1083
BOX_NEEDS = [RED, BLUE, GREEN]

# The 18 level themes, in the game's order.
THEMES = ["BingHu", "CaoDi", "dessert", "ShaTan", "TianPinDian", "TianYuan", "WanJuWu", "WaWaJi", "WaWaJi_3",
          "ZhuoBu", "supermarket", "Japanese", "fruit", "sport", "barbecue", "doll", "jianshenfang", "ketingditan"]

# Models with cards: the main line drops the first 24, the goose mode the last 6.
MAIN_CARDS = ["duck", "teddy_bear", "apple", "strawberry", "cupcake", "donut", "bunny", "cat", "penguin", "pizza",
              "burger", "ice_cream", "robot", "rocket", "car", "train", "basketball", "football", "crown",
              "diamond", "owl", "frog", "watermelon", "lollipop"]
GOOSE_CARDS = ["goose", "chick", "pig", "balloon", "gift_box", "star"]


def model_ids():
    ids = {}
    for index, (name, _) in enumerate(TOYS):
        ids[name] = 1001 + index if index < 47 else 1055 + index - 47
    for cube, name in FIXED:
        ids[name] = cube
    assert len(set(ids.values())) == len(ids)
    return ids


IDS = model_ids()
FAMILY = dict(TOYS)


def write(relative, rows):
    """One row a line, so that a change to a level shows as a change to its line."""
    text = "[\n" + ",\n".join(json.dumps(row, ensure_ascii=False, separators=(",", ":")) for row in rows) + "\n]\n"
    (ASSETS / relative).write_text(text, encoding="utf-8")


def model_table():
    rows = []
    for name, cube in sorted(IDS.items(), key=lambda item: item[1]):
        rows.append({"CubeID": cube, "CubeTheme": FAMILY.get(name, "fixed"), "CubeColor": COLOURS.get(name, ""),
                     "CubeSize": "M", "CubeName": name, "PictureName": name})
    return rows


HARD = {20, 25, 30, 36, 40, 45, 50, 56, 60, 65, 70, 76, 80, 85, 90, 95, 100}
WOOD_LEVELS = {8: 1, 14: 1, 22: 1, 27: 1, 33: 1, 41: 2, 47: 2, 53: 2, 62: 2, 68: 2, 74: 3, 83: 3, 89: 3, 96: 3}
COFFER_LEVELS = {15, 29, 38, 57, 79, 93}


def main_line():
    rng = random.Random(20240611)
    toys = [name for name, _ in TOYS]
    order = toys[:]
    rng.shuffle(order)
    castles, boxes_rows = [], []
    for level in range(1, 101):
        hard = level in HARD
        boxes = WOOD_LEVELS.get(level, 0)
        coffer = level in COFFER_LEVELS
        # Variety: the toys in play widen from 12 to all of them.
        window = order[:min(len(order), 12 + level)]
        goal_types = 1 if level == 1 else 2 if level <= 12 else 3 if level <= 50 else 4 if level <= 80 else 5
        goal_types = max(goal_types, boxes + 1)
        ungoal_types = min(2 + level // 5, 14) + (1 if hard else 0)

        if level == 1:
            goals = [BRELLOW]
        else:
            card = MAIN_CARDS[(level - 2) % len(MAIN_CARDS)]
            rest = [t for t in window if t != card]
            rng.shuffle(rest)
            goals = [IDS[card]] + [IDS[t] for t in rest[:goal_types - 1]]
        upper = 2 + level // 20 + (1 if hard else 0)
        goal_nums = [6] if level == 1 else [3 * rng.randint(2 if level > 4 else 1, upper) for _ in goals]
        others = [IDS[t] for t in window if IDS[t] not in goals]
        rng.shuffle(others)
        ungoals = others[:ungoal_types]
        ungoal_nums = [3 * rng.randint(1, 1 + level // 25 + (1 if hard else 0)) for _ in ungoals]

        box_row_id = 0
        if boxes:
            # The needed models come last among the non-goals, so that retries never thin them out.
            needs = [RED] if level == 8 else rng.sample(BOX_NEEDS, boxes)
            for need in needs:
                ungoals.append(need)
                ungoal_nums.append(3 if level < 50 else 6)
            holders = goals[:]
            rng.shuffle(holders)
            contain_type, contain_num = [], []
            for box in range(boxes):
                kept = holders[box]
                num = goal_nums[goals.index(kept)]
                contain_type.append([kept])
                contain_num.append([max(3, num - 3) if num > 3 else 3])
            box_row_id = len(boxes_rows) + 1
            boxes_rows.append({"ID": box_row_id, "Type": 1, "SpecialNum": boxes, "SpecialNeedType": needs,
                          "SpecialNeedNum": [3] * boxes, "BoxContainType": contain_type,
                          "BoxContainNum": contain_num})
        elif coffer:
            ungoals.append(KEY)
            ungoal_nums.append(3)
            box_row_id = len(boxes_rows) + 1
            boxes_rows.append({"ID": box_row_id, "Type": 2, "SpecialNum": 1, "SpecialNeedType": [KEY], "SpecialNeedNum": [3],
                          "CofferContainType": [[]], "CofferContainNum": [[]]})

        total = sum(goal_nums) + sum(ungoal_nums)
        # Time pressure: from about 4 s a model at the start to 2 s at level 100; hard levels are tighter. Two taps a
        # second with no tools must still win every level, late ones included, where digging through the non-goals
        # takes most of the clock.
        per_model = 4.0 - 2.0 * (level - 1) / 99
        if hard:
            per_model *= 0.9
        time = max(90 if level <= 10 else 60, int(round(total * per_model / 10.0)) * 10)
        if level == 1:
            time = 180
        castles.append({
            "LevelID": level, "Time": time, "GoalID": goals, "GoalNum": goal_nums, "UngoalID": ungoals,
            "UngoalNum": ungoal_nums, "LevelType": 1, "GoalRatio": [0.5, 0.6], "HardLevel": 1 if hard else 0,
            "Background": THEMES[(level - 1) // 5 % len(THEMES)], "DepositBoard": THEMES[(level - 1) // 5 % len(THEMES)],
            "SpecialEvent": box_row_id, "ChickenID": goals[0] if level >= 6 else 0,
        })
    return castles, boxes_rows


def coin_and_boss_levels():
    money, monster = [], []
    for index, position in enumerate([12, 34, 58, 82]):
        fill = [IDS[t] for t in ("star", "diamond", "crown", "medal", "trophy")[:2 + index]]
        money.append({"LevelID": index + 1, "Time": 60, "GoalID": [0, 1], "GoalNum": [30 + 6 * index, 6],
                      "UngoalID": fill, "UngoalNum": [3] * len(fill), "Position": position})
    for index, position in enumerate([24, 48, 72, 99]):
        goals = [IDS[t] for t in ("teddy_bear", "cookie", "drumstick")]
        goal_nums, attack = [9 + 3 * index, 9, 6], 10
        # Every goal triple is one shot at the boss, so clearing all goals takes its last hit point.
        monster.append({"LevelID": index + 1, "Time": 120 + 20 * index, "GoalID": goals,
                        "GoalNum": goal_nums, "UngoalID": [IDS["mushroom"], IDS["carrot"]],
                        "UngoalNum": [6, 6], "LevelType": 2, "GoalRatio": [0.5, 0.6], "BossID": 1,
                        "BossHP": attack * sum(goal_nums) // 3, "Attack": attack, "Position": position})
    return money, monster


# Goose themes and the families their two pools are drawn from.
GOOSE_THEMES = {
    "fruit": (["fruit"], ["food"]),
    "dessert": (["sweets"], ["fruit"]),
    "barbecue": (["grill", "food"], ["household"]),
    "sport": (["sport"], ["toys", "vehicles"]),
    "doll": (["animals"], ["toys"]),
    "WanJuWu": (["toys", "vehicles"], ["household"]),
    "supermarket": (["food", "household"], ["sweets"]),
    "TianPinDian": (["sweets"], ["animals"]),
}
REMAIN = [0, 20, 40, 70, 1000]


def goose_pools():
    rows = []
    pools = {}
    for theme, (first, second) in GOOSE_THEMES.items():
        chosen = set()
        for kind, families in ((1, first), (2, second)):
            members = [IDS[n] for n, f in TOYS if f in families and n not in GOOSE_CARDS and IDS[n] not in chosen]
            chosen.update(members)
            pools[(theme, kind)] = members
            rows.append({"ID": len(rows) + 1, "Theme": theme, "ModelType": kind, "ModelList": members})
    return rows, pools


def placeholder_list(rng, pools, theme, models, distinct, cards):
    """A list of `models` placeholders, `distinct` of them, each a multiple of 3 times, whose cards all fit."""
    first = min(len(pools[(theme, 1)]), (distinct * 2 + 2) // 3)
    second = min(len(pools[(theme, 2)]), distinct - first)
    names = [1000 + i + 1 for i in range(first)] + [2000 + i + 1 for i in range(second)]
    triples = models // 3
    counts = [1] * len(names)
    for _ in range(triples - len(names)):
        counts[rng.randrange(len(names))] += 1
    while True:
        entries = [name for name, count in zip(names, counts) for _ in range(3 * count)]
        rng.shuffle(entries)
        tail = entries[(2 * len(entries)) // 3:]
        left = {name: tail.count(name) for name in names}
        fits = True
        for _ in cards:
            found = next((name for name in entries if left[name] >= 3), None)
            if found is None:
                fits = False
                break
            left[found] -= 3
        if fits:
            return entries


def goose_levels(pools):
    rng = random.Random(777)
    themes = list(GOOSE_THEMES)
    rows = [{"LevelID": 999, "Theme": "fruit", "Time": -1, "RemainModel": [0, 1000], "UsefulModel": [25],
             "Level_1": [1001] * 6 + [1002] * 6 + [2001] * 6 + [1003] * 6, "PropTimes": 3, "ReviveTimes": 1,
             "Container": 1, "ChallengeType": 1}]
    goose_card_ids = [IDS[n] for n in GOOSE_CARDS]
    for grade, first_id in ((1, 1), (2, 101)):
        for index in range(15):
            theme = themes[(index + (3 if grade == 2 else 0)) % len(themes)]
            row = {"LevelID": first_id + index, "Theme": theme}
            lists = {}
            cards = [goose_card_ids[(index + grade) % len(goose_card_ids)]]
            if grade == 2 or index >= 8:
                cards.append(goose_card_ids[(index + grade + 3) % len(goose_card_ids)])
            for step in range(5):
                if grade == 1:
                    models = min(180, 102 + 6 * index + 6 * step)
                    distinct = 10 + index // 3
                else:
                    models = min(300, 180 + 9 * index + 9 * step)
                    distinct = 15 + index // 2
                lists["Level_%d" % (step + 1)] = placeholder_list(rng, pools, theme, models - models % 3, distinct,
                                                                  cards)
            size = len(lists["Level_3"])
            row["Time"] = int(round(size * (2.6 if grade == 1 else 2.1) / 10.0)) * 10
            row["RemainModel"] = REMAIN
            row["UsefulModel"] = [21, 36, 50, 60] if grade == 1 else [21, 40, 56, 70]
            row.update(lists)
            row["PropTimes"] = 3 if grade == 1 else 2
            row["ReviveTimes"] = 2 if grade == 1 else 1
            row["ChickenID"] = cards
            row["ChickenNum"] = [1] * len(cards)
            row["Container"] = 1 + index % 2
            row["ChallengeType"] = grade
            rows.append(row)
    return rows


def cards_and_names():
    toys = json.loads((ASSETS / "strings" / "toys.json").read_text(encoding="utf-8"))
    rows, names = [], {}
    for index, name in enumerate(MAIN_CARDS + GOOSE_CARDS):
        source = 1 if name in MAIN_CARDS else 2
        for quality in range(1, 6):
            card = 1201 + 5 * index + quality - 1
            rows.append({"ID": card, "Source": source, "ModelID": IDS[name], "PictureName": name,
                         "Quality": quality})
            names["Card_%d_Name" % card] = toys["Toy_" + name]
    return rows, names


def main():
    write("tables/ModelID.json", model_table())
    castles, boxes_rows = main_line()
    write("tables/Castle.json", castles)
    write("tables/Castle_spec.json", boxes_rows)
    money, monster = coin_and_boss_levels()
    write("tables/CastleMoney.json", money)
    write("tables/CastleMonster.json", monster)
    pool_rows, pools = goose_pools()
    write("tables/CastleDaEPool.json", pool_rows)
    write("tables/CastleDaETheme.json", goose_levels(pools))
    cards, names = cards_and_names()
    write("tables/Collection_card.json", cards)
    text = "{\n" + ",\n".join(json.dumps(key) + ": " + json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
                              for key, value in names.items()) + "\n}\n"
    (ASSETS / "strings" / "card_names.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
