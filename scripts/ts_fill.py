#!/usr/bin/env python3
"""Fills translations into a Qt .ts file, or lists what is still untranslated.

  ts_fill.py FILE.ts WORDS.json   JSON: {"source": "translation"} or
                                  {"Context": {"source": "translation"}}
  ts_fill.py --missing FILE.ts    prints context and source of every
                                  message without a finished translation
  ts_fill.py --check FILE.ts...   fails when a message is untranslated or its
                                  translation lost or gained a placeholder
                                  (%1, <res>, $url) or an accelerator (&)
"""
import json
import re
import sys
import xml.etree.ElementTree as ET


def load(path):
    return ET.parse(path)


def save(tree, path):
    body = ET.tostring(tree.getroot(), encoding="unicode")
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(body.replace(" />", "/>"))
        out.write("\n")


def text_of(node):
    """The text of a <source> or <translation>; lupdate writes control
    characters such as \\r as <byte value="xd"/>."""
    if node is None:
        return None
    parts = [node.text or ""]
    for child in node:
        if child.tag == "byte":
            value = child.get("value", "")
            parts.append(chr(int(value[1:], 16) if value.startswith("x") else int(value)))
        parts.append(child.tail or "")
    return "".join(parts)


def set_text(node, text):
    for child in list(node):
        node.remove(child)
    node.text = None
    last = None
    chunk = []
    for ch in text:
        if ord(ch) < 0x20 and ch not in "\n\t":
            joined = "".join(chunk)
            if last is None:
                node.text = joined
            else:
                last.tail = joined
            chunk = []
            last = ET.SubElement(node, "byte", {"value": "x%x" % ord(ch)})
        else:
            chunk.append(ch)
    joined = "".join(chunk)
    if last is None:
        node.text = joined
    else:
        last.tail = joined


def messages(tree):
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def missing(path):
    count = 0
    for name, message in messages(load(path)):
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") \
                or not text_of(translation).strip():
            if translation is not None and translation.get("type") in ("vanished", "obsolete"):
                continue
            print(f"{name}\t{text_of(message.find('source'))!r}")
            count += 1
    return 1 if count else 0


def tokens(text):
    return (sorted(re.findall(r"%\d", text)), sorted(re.findall(r"<[a-z]+>|\$[a-z]+", text)),
            len(re.findall(r"&[^&\s]", text)))


def check(paths):
    faults = 0
    for path in paths:
        if missing(path):
            faults += 1
        for name, message in messages(load(path)):
            source = text_of(message.find("source")) or ""
            translation = text_of(message.find("translation")) or ""
            if translation and tokens(source) != tokens(translation):
                print(f"{path}: {name}\t{source!r} -> {translation!r}: placeholders differ")
                faults += 1
    return 1 if faults else 0


def fill(path, words_path):
    with open(words_path, encoding="utf-8") as f:
        words = json.load(f)
    tree = load(path)
    filled = 0
    for name, message in messages(tree):
        source = text_of(message.find("source"))
        table = words.get(name) if isinstance(words.get(name), dict) else words
        text = table.get(source)
        if text is None:
            continue
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        set_text(translation, text)
        translation.attrib.pop("type", None)
        filled += 1
    save(tree, path)
    print(f"{path}: {filled} translations filled")
    return 0


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2:]))
    if len(sys.argv) == 3 and sys.argv[1] == "--missing":
        sys.exit(missing(sys.argv[2]))
    if len(sys.argv) == 3:
        sys.exit(fill(sys.argv[1], sys.argv[2]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
