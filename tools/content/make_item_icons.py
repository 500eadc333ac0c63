#!/usr/bin/env python3
"""Draws the item, avatar and frame icons: assets/sprites/items/item_<id>.svg, and each item's big picture
assets/sprites/items/big_item_<id>.svg.

    python3 tools/content/make_item_icons.py      (from the repository's root; no arguments)

The panels show an item, avatar or frame by the sprite "item_" followed by its id, so every id of the tables
Items, Vatara and Frame has one here. Each icon is a 64 x 64 badge in the kit's style (assets/sprites/README.md):
a shape with a dark outline of its own hue, a top-down gradient, a white gloss along its top and a shadow 3 px
below. Coins, gems and power reuse the kit's own icons. Add an id to the lists below and run the script again.

A reward that pops up in the middle of the screen, or heads a shop cell, shows the big picture "big_item_" with the
item's id: the same badge at 88 px over a warm burst of light, 96 x 96 in all. They are packed on pages of their own
(the set "bigitems" of assets/sprites/pages.json), so that the screens of small icons keep to one page.
"""

import json
import re

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites" / "items"

# name: (light, dark, outline)
HUES = {
    "yellow": ("#FFEA6A", "#FFAA14", "#6B3700"),
    "red": ("#FF8C7C", "#E5392B", "#5C0D07"),
    "blue": ("#82D6FF", "#2B8BE6", "#0C3163"),
    "green": ("#A8F05E", "#45B21C", "#1A4D07"),
    "grey": ("#E6E6E6", "#A6A6A6", "#474747"),
    "gem": ("#FF8FCB", "#D61F7C", "#6A0C3A"),
    "wood": ("#E9B07A", "#A8642B", "#4A2508"),
    "purple": ("#D7A8FF", "#8A3FD6", "#35105C"),
    "cream": ("#FFF9EA", "#FBE4B8", "#6E3510"),
}


def svg(body, hue):
    light, dark, _ = HUES[hue]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            '<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/>'
            '</linearGradient></defs>\n' + body + '</svg>\n')


def shape(d, hue, gloss=None):
    """A path with its shadow, outline, face and gloss."""
    outline = HUES[hue][2]
    parts = [
        f'<path d="{d}" transform="translate(0 3)" fill="#000" fill-opacity="0.22" stroke="#000" '
        'stroke-opacity="0.22" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="{outline}" stroke="{outline}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="url(#face)"/>',
    ]
    if gloss:
        parts.append(f'<path d="{gloss}" fill="none" stroke="#FFF" stroke-width="3.5" stroke-linecap="round" '
                     'stroke-opacity="0.8"/>')
    return "\n".join(parts) + "\n"


def mark(d, colour="#FFF", width=5):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n')


def badge(text_path, hue="blue"):
    """A small round badge at the bottom right, for timed buffs and second revives."""
    outline = HUES[hue][2]
    return (f'<circle cx="49" cy="49" r="12" fill="{outline}"/><circle cx="49" cy="49" r="9.5" '
            f'fill="{HUES[hue][1]}"/>\n' + mark(text_path, "#FFF", 3))


ROCKET = "M32 4 C42 12 44 26 40 40 H24 C20 26 22 12 32 4 Z M24 32 L14 44 L24 42 Z M40 32 L50 44 L40 42 Z"
HOURGLASS = "M16 6 H48 V12 C48 22 38 28 36 32 C38 36 48 42 48 52 V58 H16 V52 C16 42 26 36 28 32 C26 28 16 22 16 12 Z"
SPRING = ("M14 50 H50 V58 H14 Z M18 44 C18 38 46 40 46 34 C46 28 18 30 18 24 C18 18 46 20 46 14 "
          "C46 10 18 10 18 6")
FAN = ("M32 32 C20 30 12 20 18 10 C26 8 32 20 32 32 Z M32 32 C44 30 52 20 46 10 C38 8 32 20 32 32 Z "
       "M32 32 C28 44 30 56 40 58 C46 52 40 40 32 32 Z M32 32 C36 44 34 56 24 58 C18 52 24 40 32 32 Z")
WAND = "M12 56 L40 28 L44 32 L16 60 Z M44 6 L47 15 L56 18 L47 21 L44 30 L41 21 L32 18 L41 15 Z"
MAGNET = "M12 10 H26 V34 C26 40 38 40 38 34 V10 H52 V34 C52 62 12 62 12 34 Z"
BOX_UP = "M10 30 H54 V58 H10 Z M32 4 L46 20 H38 V30 H26 V20 H18 Z"
RESET = "M32 8 A24 24 0 1 1 9 38 L17 36 A16 16 0 1 0 32 16 V24 L20 12 L32 0 Z"
CLOCK = "M32 6 A26 26 0 1 1 31.9 6 Z"
BAR = "M6 22 H58 V44 H6 Z"
HEART = "M32 56 C4 36 6 12 20 10 C27 9 31 14 32 18 C33 14 37 9 44 10 C58 12 60 36 32 56 Z"
BOLT = "M37 4 L12 36 H29 L24 60 L52 25 H35 Z"
CHEST = "M8 28 H56 V56 H8 Z M10 28 C10 10 54 10 54 28 Z"
CARDS = "M14 14 L40 8 L48 50 L22 56 Z M24 10 H52 V54 H24 Z"
FACE = "M32 6 A26 26 0 1 1 31.9 6 Z"
RING = "M32 4 A28 28 0 1 1 31.9 4 Z M32 14 A18 18 0 1 0 32.1 14 Z"

ICONS = {}


def big(small):
    """The big picture of an item: its badge, drawn larger, over a burst of light."""
    inner = re.sub(r"<svg[^>]*>", '<svg x="4" y="2" width="88" height="88" viewBox="0 0 64 64">', small, count=1)
    rays = " ".join(f"M48 48 L{48 + 46 * dx:.1f} {48 + 46 * dy:.1f}" for dx, dy in (
        (1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1), (0.707, -0.707)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="96" '
            'height="96" viewBox="0 0 96 96">\n'
            '<defs><radialGradient id="bigglow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFF19A" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#FFB81F" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#FFB81F" stop-opacity="0"/></radialGradient></defs>\n'
            '<circle cx="48" cy="48" r="48" fill="url(#bigglow)"/>\n'
            f'<path d="{rays}" stroke="#FFF6C8" stroke-opacity="0.55" stroke-width="7" stroke-linecap="round"/>\n'
            + inner + '</svg>\n')


def add(item, body, hue):
    ICONS[item] = svg(body, hue)


def main():
    kit = ROOT / "assets" / "sprites" / "icons"
    plain = {1: "coin", 3: "gem"}
    add(2, shape(HEART, "red", "M16 20 C18 14 24 14 28 18"), "red")
    add(4, shape(ROCKET, "red", "M28 12 C26 18 26 24 26 28") + '<circle cx="32" cy="22" r="5" fill="#FFF"/>\n', "red")
    add(5, shape(HOURGLASS, "blue", "M22 10 H42"), "blue")
    add(6, shape(ROCKET, "yellow", "M28 12 C26 18 26 24 26 28") +
        mark("M32 44 V58 M26 46 L22 56 M38 46 L42 56", "#FF7A1A", 4), "yellow")
    add(7, shape(SPRING, "grey", "M20 52 H44"), "grey")
    add(8, shape(FAN, "blue") + '<circle cx="32" cy="32" r="5" fill="#FFF"/>\n', "blue")
    add(9, shape(WAND, "purple", "M40 12 L44 10"), "purple")
    add(22, shape(BOX_UP, "green", "M14 34 H50"), "green")
    add(23, shape(MAGNET, "red", "M16 14 H22"), "red")
    add(24, shape(RESET, "blue"), "blue")
    # Timed buffs: the buffed thing with a clock badge.
    clock_hand = "M49 43 V49 H54"
    add(31, shape(HEART, "red", "M16 20 C18 14 24 14 28 18") + badge(clock_hand), "red")
    add(32, shape(HEART, "red", "M16 20 C18 14 24 14 28 18") + badge(clock_hand, "gem"), "red")
    add(33, shape(ROCKET, "red") + badge(clock_hand), "red")
    add(34, shape(HOURGLASS, "blue", "M22 10 H42") + badge(clock_hand, "green"), "blue")
    add(35, shape(BOLT, "yellow") + badge("M45 45 L53 53 M53 45 L45 53", "red"), "yellow")
    # Revives: extra time is a clock, a cleared bar is a bar; the second form carries a "2".
    two = "M45 45 C45 41 53 41 53 45 C53 48 45 51 45 54 H53"
    for item, base, hue in ((47, CLOCK, "blue"), (49, BAR, "green"), (51, CLOCK, "yellow")):
        hand = mark("M32 16 V32 H44", HUES[hue][2], 5) if base == CLOCK else mark("M14 33 H50", "#FFF", 4)
        add(item, shape(base, hue) + hand, hue)
        if item != 51:
            add(item + 1, shape(base, hue) + hand + badge(two, "red"), hue)
    add(52, shape(BAR, "yellow") + mark("M14 33 H50", "#FFF", 4), "yellow")
    # Chests: the plain ones grow richer with the id; the score chests run through the hues.
    chest_hues = {1001: "wood", 1002: "grey", 1003: "yellow", 1004: "gem", 1005: "blue", 1006: "green",
                  1007: "purple", 1008: "red", 1015: "wood", 1016: "grey", 1017: "yellow", 1018: "blue",
                  1019: "gem"}
    for item, hue in chest_hues.items():
        add(item, shape(CHEST, hue, "M16 18 C24 12 40 12 48 18") + mark("M8 32 H56", HUES[hue][2], 3) +
            '<rect x="27" y="30" width="10" height="12" rx="2" fill="#FFE46A" stroke="#6B3700" stroke-width="2"/>\n',
            hue)
    for item, hue in zip(range(2001, 2006), ("grey", "green", "blue", "purple", "gem")):
        add(item, shape(CARDS, hue, "M28 14 H48") + mark("M32 26 L38 32 L32 38 L26 32 Z", "#FFF", 3), hue)
    # Avatars: round faces; frames: rings.
    for item, hue in zip(range(5001, 5007), ("yellow", "blue", "green", "gem", "purple", "red")):
        add(item, shape(FACE, hue, "M16 22 C20 14 26 12 32 12") + '<circle cx="24" cy="28" r="3.5" fill="#3A1A08"/>'
            '<circle cx="40" cy="28" r="3.5" fill="#3A1A08"/>\n' + mark("M22 40 C28 46 36 46 42 40", "#3A1A08", 3.5),
            hue)
    for item, hue in zip(range(6001, 6005), ("cream", "blue", "yellow", "gem")):
        add(item, shape(RING, hue, "M14 22 C18 14 24 10 32 8"), hue)

    OUT.mkdir(parents=True, exist_ok=True)
    for item, name in plain.items():
        (OUT / f"item_{item}.svg").write_text((kit / f"{name}.svg").read_text())
    for item, text in ICONS.items():
        (OUT / f"item_{item}.svg").write_text(text)
    items = json.loads((ROOT / "assets" / "tables" / "Items.json").read_text())
    for row in items:
        small = (OUT / f"item_{row['ID']}.svg").read_text()
        (OUT / f"big_item_{row['ID']}.svg").write_text(big(small))


if __name__ == "__main__":
    main()
