#!/usr/bin/env python3
"""Checks that a template of pick-ups holds one pick-up of every item of the item database that can
lie in the world (a row with a model), of that item's id and model, and nothing else.

    check_every_item.py CONTENT_DIR TEMPLATE
"""
import json
import sys
from pathlib import Path


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    content = Path(argv[0])
    rows = json.loads((content / "items" / "ItemDatabase.itemdb").read_text())["items"]
    wanted = {row["id"]: row["model"] for row in rows if row.get("model")}
    template = json.loads((content / (argv[1] + ".json")).read_text())
    placed = {}
    problems = []
    for child in template["object"].get("children", []):
        ids = [c["fields"]["item"] for c in child.get("components", []) if c.get("type") == "PickUpItem"]
        if len(ids) != 1:
            problems.append(f"{child.get('name')}: {len(ids)} PickUpItem components")
            continue
        if ids[0] in placed:
            problems.append(f"item {ids[0]} is placed twice")
        placed[ids[0]] = child.get("template")
    for item, model in wanted.items():
        if item not in placed:
            problems.append(f"item {item} ({model}) has no pick-up")
        elif placed[item] != model:
            problems.append(f"item {item} is placed as {placed[item]}, its model is {model}")
    for item in placed:
        if item not in wanted:
            problems.append(f"item {item} is placed but the database gives it no model")
    for p in problems:
        print(f"every item: {p}")
    print(f"every item: {len(wanted)} item(s) with a model, {len(placed)} placed, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
