#!/usr/bin/env python3
"""Writes a Qt Linguist translation file's finished translations as JSON for the page:
{"context": {"source": "translation"}}. Unfinished and obsolete entries are left out, so that
the page shows the German text there, as the window does. Usage: ts-to-json.py IN.ts OUT.json"""
import json
import sys
import xml.etree.ElementTree as ElementTree


def translations(path):
    contexts = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        texts = contexts.setdefault(context.findtext("name"), {})
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            if translation.text:
                texts[message.findtext("source")] = translation.text
    return contexts


if __name__ == "__main__":
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        json.dump(translations(sys.argv[1]), out, ensure_ascii=False, sort_keys=True, indent=1)
        out.write("\n")
