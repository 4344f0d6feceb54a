#!/usr/bin/env python3
"""Writes the job-ticket DTDs (jtml-v*.dtd) of every revision from the one table below.

Run it from anywhere after editing the table; it rewrites the .dtd files beside it. The
written files are committed, so nothing needs Python at build or run time.

    data/DTDs/generate-dtds.py [--check]

--check writes nothing and fails when a committed file differs from what the table gives.
"""

import pathlib
import sys

# Revisions, oldest first: (revision text, file name).
REVISIONS = [
    ("2.000", "jtml-v02000.dtd"),
    ("2.010", "jtml-v02010.dtd"),
    ("2.011", "jtml-v02011.dtd"),
    ("2.02", "jtml-v02020.dtd"),
    ("2.021", "jtml-v02021.dtd"),
    ("2.022", "jtml-v02022.dtd"),
    ("2.023", "jtml-v02023.dtd"),
    ("2.024", "jtml-v02024.dtd"),
    ("2.025", "jtml-v02025.dtd"),
    ("2.030", "jtml-v02030.dtd"),
    ("2.030a", "jtml-v02030a.dtd"),
]
REVISION_NAMES = [revision for revision, _ in REVISIONS]

IPP_SYNTAXES = ("text | name | keyword | enum | uri | uriScheme | mimeMediaType | octetString | boolean |\n"
                "     integer | rangeOfInteger | dateTime | resolution | 1setOf | collection")

# The values of the "syntax" attribute per kind of leaf. Kinds whose values can be a name or a
# text also take xml:space and xml:lang.
LEAF_SYNTAXES = {
    "integer": ["integer"],
    "keyword-or-name": ["keyword", "name"],
    "keyword": ["keyword"],
    "name": ["name"],
    "uri": ["uri"],
    "text": ["text"],
    "octetString": ["octetString"],
    "mimeMediaType": ["mimeMediaType"],
    "enum": ["enum"],
    "boolean": ["boolean"],
    "dateTime": ["dateTime"],
    "text-or-octets": ["text", "octetString"],
}
TEXT_LIKE = {"keyword-or-name", "name", "text", "text-or-octets"}

# The two groups, in the order their members are declared. "lcds-tape-characteristics" is an
# operation attribute of the format's history; writers place it with the job-template
# attributes, so both groups accept it.
OPERATION_ATTRIBUTES = [
    "job-name", "document-name", "document-format", "document-uri", "compression", "job-k-octets",
    "job-impressions", "requesting-user-name", "job-media-sheets", "job-password",
    "job-password-encryption", "lcds-tape-characteristics",
]
JOB_TEMPLATE_ATTRIBUTES = [
    "job-priority", "job-hold-until", "job-sheets", "multiple-document-handling", "copies", "finishings",
    "page-ranges", "sides", "number-up", "orientation-requested", "media", "printer-resolution",
    "print-quality", "output-bin", "cover-back", "cover-front", "imposition-template", "insert-sheet",
    "job-account-id", "job-accounting-sheets", "job-error-sheet", "job-message-to-operator",
    "job-recipient-name", "job-save-disposition", "job-sheets-col", "job-sheet-message", "media-col",
    "page-delivery", "page-order-received", "separator-sheets", "sheet-collate", "x-image-auto-center",
    "x-image-shift", "x-side1-image-shift", "x-side2-image-shift", "y-image-auto-center", "y-image-shift",
    "y-side1-image-shift", "y-side2-image-shift", "document-overrides", "page-overrides", "pages-per-subset",
    "black-overprint", "adjust-cyan-red", "adjust-magenta-green", "adjust-yellow-blue", "adjust-contrast",
    "adjust-lightness", "adjust-saturation", "color-destination-profile-back",
    "color-destination-profile-front", "color-effects-type", "color-emulation", "force-front-side",
    "print-from-saved-attributes", "trapping", "rendering-intent-graphics", "rendering-intent-images",
    "rendering-intent-text", "source-cmy-graphics", "undefined-source-cmy-graphics", "source-cmy-images",
    "undefined-source-cmy-images", "source-cmy-text", "undefined-source-cmy-text", "source-cmyk-graphics",
    "undefined-source-cmyk-graphics", "source-cmyk-images", "undefined-source-cmyk-images",
    "source-cmyk-text", "undefined-source-cmyk-text", "source-gray-graphics",
    "undefined-source-gray-graphics", "source-gray-images", "undefined-source-gray-images",
    "source-gray-text", "undefined-source-gray-text", "source-rgb-graphics", "undefined-source-rgb-graphics",
    "source-rgb-images", "undefined-source-rgb-images", "source-rgb-text", "undefined-source-rgb-text", "trc",
    "trc-type", "trc-name", "trc-cyan-data", "trc-magenta-data", "trc-yellow-data", "trc-black-data",
    "bleed-edge-printing", "finishings-col", "finishing-template", "stitching", "stitching-reference-edge",
    "stitching-offset", "stitching-locations", "anti-aliasing", "opi-image-insertion", "opi-image-pre-scan",
    "resource-pre-scan", "lead-edge-conditioning", "print-document-uri", "resource-cleanup",
    "font-name-requested", "font-size-requested", "job-accounting-user-id", "proof-print", "color-depth-yyy",
    "job-hold-until-time", "feed-orientation", "media-input-tray-check", "presentation-direction",
    "x-image-position", "y-image-position", "page-rotation", "highlight-colorant", "highlight-map-color",
    "highlight-map", "highlight-colorant-mismatch", "job-phone-number", "halftone-text", "halftone-graphics",
    "halftone-images", "trap-width-slow", "trap-width-fast", "pdl-init-file", "lcds-tape-characteristics",
    "resample-method", "sample-set", "sample-sheet", "adjust-bw-darkness-col", "toner-saver",
    "job-retention-period", "job-history-period", "job-accounting-data", "adjust-bw-darkness-mode",
    "adjust-bw-darkness-value", "job-offset", "forms-col", "form-save", "imposition-gutter-creep-x",
    "imposition-gutter-creep-y", "imposition-creep-policy", "imposition-gutter-dimension-x",
    "imposition-gutter-dimension-y", "imposition-mark-front", "imposition-number-up-x",
    "imposition-number-up-y", "imposition-rotate-policy", "imposition-rotate-policy-order",
    "imposition-scale", "imposition-size-policy", "imposition-source-orientation",
    "imposition-source-page-dimension-col", "pcl-paper-source-col", "highlight-map-color-custom-col",
    "job-copies", "job-cover-back", "job-cover-front", "job-finishings", "job-finishings-col",
    "ouput-device", "print-content-optimize", "pantone-path-activation", "image-overlay-save",
    "image-overlay",
]

COVER = ["media", "media-col", "cover-type"]
FINISHING = ["finishing-template", "stitching"]
OVERLAY = ["overlay-save-disposition", "overlay-save-name", "overlay-save-type", "overlay-merge-method"]

# Collections and their members. "printer-resolution" keeps its three members in order.
COLLECTIONS = {
    "media-col": [
        "media-key", "media-type", "media-info", "media-color", "media-pre-printed", "media-hole-count",
        "media-order-count", "media-size", "media-weight-metric", "media-back-coating", "media-front-coating",
        "media-recycled", "media-description", "media-tooth", "media-grain", "media-material",
        "media-thickness",
    ],
    "media-size": ["x-dimension", "y-dimension"],
    "cover-back": COVER,
    "cover-front": COVER,
    "job-cover-back": COVER,
    "job-cover-front": COVER,
    "job-accounting-sheets": ["media", "media-col", "job-accounting-sheets-type", "job-accounting-output-bin"],
    "job-error-sheet": ["media", "media-col", "job-error-sheet-when", "job-error-sheet-type"],
    "job-save-disposition": ["save-disposition", "save-info"],
    "job-sheets-col": ["media", "media-col", "job-sheets"],
    "separator-sheets": ["media", "media-col", "separator-sheets-type"],
    "trc": ["trc-type", "trc-name", "trc-cyan-data", "trc-magenta-data", "trc-yellow-data", "trc-black-data"],
    "finishings-col": FINISHING,
    "job-finishings-col": FINISHING,
    "stitching": ["stitching-reference-edge", "stitching-offset", "stitching-locations"],
    "proof-print": ["proof-print-copies", "media", "media-col"],
    "adjust-bw-darkness-col": ["adjust-bw-darkness-mode", "adjust-bw-darkness-value"],
    "form-save": ["form-save-disposition", "form-save-info"],
    "imposition-source-page-dimension-col": ["x-source-page", "y-source-page"],
    "highlight-map-color-custom-col": ["color-device-cmyk-col", "color-hsv-col", "color-srgb-col"],
    "color-device-cmyk-col": [
        "color-device-cmyk-cyan", "color-device-cmyk-magenta", "color-device-cmyk-yellow",
        "color-device-cmyk-black",
    ],
    "color-hsv-col": ["color-hsv-hue", "color-hsv-saturation", "color-hsv-value"],
    "color-srgb-col": ["color-srgb-red", "color-srgb-green", "color-srgb-blue"],
    "lcds-tape-characteristics": [
        "lcds-tape-record-type", "lcds-tape-block-length", "lcds-tape-block-offset", "lcds-tape-record-length",
        "lcds-tape-max-record-length",
    ],
    "printer-resolution": ["cross-feed", "feed-direction", "units"],
    # Written as collections by the library's vocabulary.
    "image-overlay-save": OVERLAY,
    "image-overlay": OVERLAY,
}
SEQUENCE_COLLECTIONS = {"printer-resolution": "resolution"}

# Sets of "value" elements. Items that are collections name their members as elements, so the
# members of such items are declared as leaves below.
SETS = [
    "finishings", "page-ranges", "insert-sheet", "save-info", "input-documents", "output-documents",
    "document-copies", "page-overrides", "pages", "pages-per-subset", "stitching-locations",
    "force-front-side", "pdl-init-file", "forms-col", "form-save-info", "job-offset",
    "imposition-mark-front", "pcl-paper-source-col", "job-finishings",
]

# Every leaf with its kind. Where the library's vocabulary knows the attribute, the kind is
# what the library writes for it (an option of keyword-or-name syntax is written as a keyword
# or, for a user-defined name, as a name; a dimension as an integer).
LEAVES = {
    # Bounds of a range; also the three members of a resolution.
    "lower-bound": "integer", "upper-bound": "integer",
    "cross-feed": "integer", "feed-direction": "integer", "units": "integer",
    # Operation attributes.
    "job-name": "name", "document-name": "name", "document-format": "mimeMediaType", "document-uri": "uri",
    "compression": "keyword", "job-k-octets": "integer", "job-impressions": "integer",
    "requesting-user-name": "name", "job-media-sheets": "integer", "job-password": "keyword-or-name",
    "job-password-encryption": "keyword",
    # Job-template attributes.
    "job-priority": "integer", "job-hold-until": "keyword-or-name", "job-sheets": "name",
    "multiple-document-handling": "keyword", "copies": "integer", "sides": "keyword", "number-up": "integer",
    "orientation-requested": "enum", "media": "keyword-or-name", "print-quality": "enum",
    "output-bin": "keyword-or-name", "imposition-template": "keyword-or-name", "job-account-id": "name",
    "job-message-to-operator": "text", "job-recipient-name": "name", "job-sheet-message": "text",
    "page-delivery": "keyword", "page-order-received": "keyword", "sheet-collate": "keyword",
    "x-image-auto-center": "boolean", "x-image-shift": "integer", "x-side1-image-shift": "integer",
    "x-side2-image-shift": "integer", "y-image-auto-center": "boolean", "y-image-shift": "integer",
    "y-side1-image-shift": "integer", "y-side2-image-shift": "integer", "document-overrides": "text-or-octets",
    "black-overprint": "keyword", "adjust-cyan-red": "integer", "adjust-magenta-green": "integer",
    "adjust-yellow-blue": "integer", "adjust-contrast": "integer", "adjust-lightness": "integer",
    "adjust-saturation": "integer", "color-destination-profile-back": "keyword-or-name",
    "color-destination-profile-front": "keyword-or-name", "color-effects-type": "keyword",
    "color-emulation": "keyword-or-name", "print-from-saved-attributes": "keyword", "trapping": "keyword",
    "rendering-intent-graphics": "keyword", "rendering-intent-images": "keyword",
    "rendering-intent-text": "keyword",
    "source-cmy-graphics": "name", "source-cmy-images": "name", "source-cmy-text": "name",
    "source-cmyk-graphics": "name", "source-cmyk-images": "name", "source-cmyk-text": "name",
    "source-gray-graphics": "name", "source-gray-images": "name", "source-gray-text": "name",
    "source-rgb-graphics": "name", "source-rgb-images": "name", "source-rgb-text": "name",
    "undefined-source-cmy-graphics": "keyword-or-name", "undefined-source-cmy-images": "keyword-or-name",
    "undefined-source-cmy-text": "keyword-or-name", "undefined-source-cmyk-graphics": "keyword-or-name",
    "undefined-source-cmyk-images": "keyword-or-name", "undefined-source-cmyk-text": "keyword-or-name",
    "undefined-source-gray-graphics": "keyword-or-name", "undefined-source-gray-images": "keyword-or-name",
    "undefined-source-gray-text": "keyword-or-name", "undefined-source-rgb-graphics": "keyword-or-name",
    "undefined-source-rgb-images": "keyword-or-name", "undefined-source-rgb-text": "keyword-or-name",
    "trc-type": "keyword", "trc-name": "keyword-or-name", "trc-cyan-data": "uri", "trc-magenta-data": "uri",
    "trc-yellow-data": "uri", "trc-black-data": "uri", "bleed-edge-printing": "octetString",
    "finishing-template": "keyword-or-name", "stitching-reference-edge": "keyword",
    "stitching-offset": "integer", "anti-aliasing": "keyword", "opi-image-insertion": "keyword",
    "opi-image-pre-scan": "keyword", "resource-pre-scan": "keyword", "lead-edge-conditioning": "octetString",
    "print-document-uri": "uri", "resource-cleanup": "octetString", "font-name-requested": "name",
    "font-size-requested": "integer", "job-accounting-user-id": "name", "color-depth-yyy": "integer",
    "job-hold-until-time": "dateTime", "feed-orientation": "keyword", "media-input-tray-check": "name",
    "presentation-direction": "keyword", "x-image-position": "keyword", "y-image-position": "keyword",
    "page-rotation": "keyword-or-name", "highlight-colorant": "keyword-or-name",
    "highlight-map-color": "keyword-or-name", "highlight-map": "keyword-or-name",
    "highlight-colorant-mismatch": "keyword-or-name", "job-phone-number": "uri",
    "halftone-text": "keyword-or-name", "halftone-graphics": "keyword-or-name",
    "halftone-images": "keyword-or-name", "trap-width-slow": "integer", "trap-width-fast": "integer",
    "resample-method": "keyword", "sample-set": "integer", "sample-sheet": "integer", "toner-saver": "keyword",
    "job-retention-period": "integer", "job-history-period": "integer", "job-accounting-data": "text",
    "adjust-bw-darkness-mode": "keyword-or-name", "adjust-bw-darkness-value": "integer",
    "imposition-gutter-creep-x": "integer", "imposition-gutter-creep-y": "integer",
    "imposition-creep-policy": "keyword", "imposition-gutter-dimension-x": "integer",
    "imposition-gutter-dimension-y": "integer", "imposition-number-up-x": "integer",
    "imposition-number-up-y": "integer", "imposition-rotate-policy": "keyword",
    "imposition-rotate-policy-order": "keyword", "imposition-scale": "integer",
    "imposition-size-policy": "keyword", "imposition-source-orientation": "enum", "job-copies": "integer",
    "ouput-device": "name", "print-content-optimize": "text", "pantone-path-activation": "octetString",
    # Members of collections.
    "media-key": "keyword-or-name", "media-type": "keyword-or-name", "media-info": "text",
    "media-color": "keyword-or-name", "media-pre-printed": "keyword-or-name", "media-hole-count": "integer",
    "media-order-count": "integer", "media-weight-metric": "integer", "media-back-coating": "keyword-or-name",
    "media-front-coating": "keyword-or-name", "media-recycled": "keyword-or-name",
    "media-description": "keyword-or-name", "media-tooth": "keyword-or-name", "media-grain": "keyword-or-name",
    "media-material": "name", "media-thickness": "integer", "x-dimension": "integer", "y-dimension": "integer",
    "cover-type": "keyword", "job-accounting-sheets-type": "name", "job-accounting-output-bin": "name",
    "job-error-sheet-when": "keyword", "job-error-sheet-type": "name", "save-disposition": "keyword",
    "separator-sheets-type": "keyword-or-name", "proof-print-copies": "integer",
    "form-save-disposition": "keyword", "x-source-page": "integer", "y-source-page": "integer",
    "color-device-cmyk-cyan": "integer", "color-device-cmyk-magenta": "integer",
    "color-device-cmyk-yellow": "integer", "color-device-cmyk-black": "integer", "color-hsv-hue": "integer",
    "color-hsv-saturation": "integer", "color-hsv-value": "integer", "color-srgb-red": "integer",
    "color-srgb-green": "integer", "color-srgb-blue": "integer", "lcds-tape-record-type": "octetString",
    "lcds-tape-block-length": "integer", "lcds-tape-block-offset": "integer",
    "lcds-tape-record-length": "integer", "lcds-tape-max-record-length": "integer",
    "overlay-save-disposition": "keyword", "overlay-save-name": "keyword-or-name",
    "overlay-save-type": "keyword", "overlay-merge-method": "keyword",
    # Members of collection items of sets.
    "insert-after-page-number": "integer", "insert-count": "integer", "paper-source-number": "integer",
    "save-location": "keyword-or-name", "save-name": "name", "save-document-format": "mimeMediaType",
    "form-save-location": "keyword-or-name", "form-save-name": "name", "form-save-format": "mimeMediaType",
    "form-name": "name", "form-location": "keyword-or-name", "form-cycle-type": "keyword",
    "form-cycle-start": "integer", "forms-x-image-shift": "integer", "forms-y-image-shift": "integer",
}

STRUCTURE = ["jtml", "jtml-operation-attributes", "job-template-attributes", "value"]

# The revision that introduced an element; everything else is in every revision. Removing an
# element from an older revision also removes it from the content models there.
INTRODUCED = {}


def introduce(revision, *names):
    for name in names:
        INTRODUCED[name] = revision


introduce("2.010", "proof-print", "proof-print-copies", "halftone-text", "halftone-graphics", "halftone-images",
          "trap-width-slow", "trap-width-fast", "pdl-init-file", "resample-method", "sample-set", "sample-sheet",
          "job-phone-number", "job-accounting-data")
introduce("2.02", "job-finishings-col", "forms-col", "form-name", "form-location", "form-cycle-type",
          "form-cycle-start", "forms-x-image-shift", "forms-y-image-shift", "form-save", "form-save-disposition",
          "form-save-info", "form-save-location", "form-save-name", "form-save-format", "adjust-bw-darkness-col",
          "adjust-bw-darkness-mode", "adjust-bw-darkness-value", "toner-saver", "job-retention-period",
          "job-history-period", "job-offset", "lcds-tape-characteristics", "lcds-tape-record-type",
          "lcds-tape-block-length", "lcds-tape-block-offset", "lcds-tape-record-length",
          "lcds-tape-max-record-length")
introduce("2.021", "job-copies", "job-finishings")
introduce("2.022", "job-cover-back", "job-cover-front")
introduce("2.024", "imposition-gutter-creep-x", "imposition-gutter-creep-y", "imposition-creep-policy",
          "imposition-gutter-dimension-x", "imposition-gutter-dimension-y", "imposition-mark-front",
          "imposition-number-up-x", "imposition-number-up-y", "imposition-rotate-policy",
          "imposition-rotate-policy-order", "imposition-scale", "imposition-size-policy",
          "imposition-source-orientation", "imposition-source-page-dimension-col", "x-source-page",
          "y-source-page", "pcl-paper-source-col", "paper-source-number", "highlight-map-color-custom-col",
          "color-device-cmyk-col", "color-device-cmyk-cyan", "color-device-cmyk-magenta",
          "color-device-cmyk-yellow", "color-device-cmyk-black", "color-hsv-col", "color-hsv-hue",
          "color-hsv-saturation", "color-hsv-value", "color-srgb-col", "color-srgb-red", "color-srgb-green",
          "color-srgb-blue")
introduce("2.030", "image-overlay-save", "image-overlay", "overlay-save-disposition", "overlay-save-name",
          "overlay-save-type", "overlay-merge-method", "print-content-optimize")
introduce("2.030a", "pantone-path-activation")


def in_revision(name, revision):
    since = INTRODUCED.get(name, REVISION_NAMES[0])
    return REVISION_NAMES.index(since) <= REVISION_NAMES.index(revision)


def declaration_order():
    """Structural elements, then the groups' members, then the members they reach, each once."""
    order = STRUCTURE + ["lower-bound", "upper-bound"]
    seen = set(order)
    pending = list(OPERATION_ATTRIBUTES) + list(JOB_TEMPLATE_ATTRIBUTES)
    while pending:
        name = pending.pop(0)
        if name in seen:
            continue
        seen.add(name)
        order.append(name)
        pending.extend(COLLECTIONS.get(name, []))
    # Sets and leaves that only occur inside the collection items of sets are reached through
    # "value" alone.
    order.extend(name for name in SETS if name not in seen)
    order.extend(name for name in LEAVES if name not in seen)
    return order


def choice(names, width=100):
    """A choice group; a long one starts on its own line and is wrapped at width."""
    single = "(" + " | ".join(names) + ")"
    if len(single) <= width - 40:
        return single
    lines, line = [], "    ("
    for index, name in enumerate(names):
        piece = name + (" | " if index + 1 < len(names) else ")")
        if len(line) + len(piece) > width and line.strip() != "(":
            lines.append(line.rstrip())
            line = "     "
        line += piece
    lines.append(line)
    return "\n" + "\n".join(lines)


def element(name, content):
    separator = "" if content.startswith("\n") else " "
    return "<!ELEMENT " + name + separator + content + ">\n"


def attribute_list(name, lines):
    return "<!ATTLIST " + name + "\n" + "\n".join("    " + line for line in lines) + ">\n"


def declare(name, revision):
    if name == "jtml":
        return ("<!ELEMENT jtml (jtml-operation-attributes | job-template-attributes)*>\n" +
                attribute_list("jtml", ["version CDATA #REQUIRED", "sema-version CDATA #REQUIRED",
                                        "xml:lang CDATA #REQUIRED"]))
    if name in ("jtml-operation-attributes", "job-template-attributes"):
        members = OPERATION_ATTRIBUTES if name == "jtml-operation-attributes" else JOB_TEMPLATE_ATTRIBUTES
        present = [member for member in members if in_revision(member, revision)]
        return element(name, choice(present) + "*")
    if name == "value":
        # An item's content depends on its syntax: text, bounds, resolution or collection members.
        return ("<!ELEMENT value ANY>\n" +
                attribute_list("value", ["syntax (%ipp-syntaxes;) #REQUIRED", "xml:space (default | preserve) #IMPLIED",
                                         "xml:lang CDATA #IMPLIED"]))
    if name in COLLECTIONS:
        members = [member for member in COLLECTIONS[name] if in_revision(member, revision)]
        if name in SEQUENCE_COLLECTIONS:
            content, syntax = "(" + ", ".join(members) + ")", SEQUENCE_COLLECTIONS[name]
        else:
            content, syntax = choice(members) + "*", "collection"
        return element(name, content) + attribute_list(name, ["syntax (" + syntax + ") #REQUIRED"])
    if name in SETS:
        return "<!ELEMENT " + name + " (value)*>\n" + attribute_list(name, ["syntax (1setOf) #REQUIRED"])
    kind = LEAVES[name]
    lines = ["syntax " + choice(LEAF_SYNTAXES[kind]) + " #REQUIRED"]
    if kind in TEXT_LIKE:
        lines += ["xml:space (default | preserve) #IMPLIED", "xml:lang CDATA #IMPLIED"]
    return "<!ELEMENT " + name + " (#PCDATA)>\n" + attribute_list(name, lines)


def write_dtd(revision, file_name):
    names = [name for name in declaration_order() if in_revision(name, revision)]
    text = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- Job ticket (jtml) document type, revision " + revision + ": " + str(len(names)) + " elements.\n"
            "     Written by generate-dtds.py; edit its table and run it again rather than this file. -->\n\n"
            "<!ENTITY % ipp-syntaxes \"" + IPP_SYNTAXES + "\">\n")
    for name in names:
        text += "\n" + declare(name, revision)
    return file_name, text


def check_table():
    order = declaration_order()
    if len(order) != len(set(order)):
        raise SystemExit("an element is declared twice")
    for name in order[len(STRUCTURE):]:
        kinds = (name in COLLECTIONS) + (name in SETS) + (name in LEAVES)
        if kinds != 1:
            raise SystemExit(name + " must be exactly one of collection, set or leaf")
    for name in INTRODUCED:
        if name not in order:
            raise SystemExit("unknown element in the revision table: " + name)
    for name in SEQUENCE_COLLECTIONS:
        if any(member in INTRODUCED for member in COLLECTIONS[name]):
            raise SystemExit("the members of " + name + " are a fixed sequence and cannot differ by revision")


def main():
    check_table()
    folder = pathlib.Path(__file__).resolve().parent
    only_check = "--check" in sys.argv[1:]
    stale = []
    for revision, file_name in REVISIONS:
        file_name, text = write_dtd(revision, file_name)
        path = folder / file_name
        if only_check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(file_name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        raise SystemExit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
