#!/usr/bin/env python3
"""Writes the cost libraries the program ships: an equipment-model library ("eml") and a
unit-cost library ("ucl"), each in metric ("Metric") and inch-pound ("Ip") units, with the
"Default" a new library of each folder starts from, as object
files in the form imports/project_model_editor/README.md gives (records "Library File
Information", "Library Items", and one record per item with its values).

The items and their prices are ours: round budget figures for estimating practice, in US
dollars of the costing tables' base year, not quotes of any maker. Run from this folder:
    python3 generate_libraries.py
"""
import os

HEADER = "tjq-object-file 1\n"

# Equipment models: item name, description, purchased cost (USD) and the size it is priced at.
EQUIPMENT_MODELS = [
    ("PKG-AIRCOMP", "Instrument air package, 2 x 100 %", 185000, ("CpFluidFlowRate", 300, "M3/H", 180, "CFM")),
    ("PKG-NITROGEN", "Nitrogen generation package (membrane)", 240000, ("CpFluidFlowRate", 150, "M3/H", 90, "CFM")),
    ("PKG-CHEMINJ", "Chemical injection skid, 3 pumps", 96000, ("CpFluidFlowRate", 0.2, "M3/H", 0.9, "GPM")),
    ("PKG-FLARE", "Elevated flare stack with knock-out drum", 620000, ("CpFluidFlowRate", 50000, "KG/H", 110000, "LB/H")),
]

# Unit costs: item name, description, cost per unit (USD), unit (metric, inch-pound).
UNIT_COSTS = [
    ("UC-CONCRETE", "Reinforced concrete, placed", 410, ("M3", 313, "CY")),
    ("UC-STEEL", "Structural steel, erected", 4200, ("TON", 3810, "TONS")),
    ("UC-FENCE", "Chain-link fence, 2.4 m", 95, ("M", 29, "FT")),
    ("UC-ROAD", "Asphalt road, 7 m wide", 260, ("M", 79, "FT")),
]


def escape(text):
    out = []
    for ch in str(text):
        if ch == "\\":
            out.append("\\\\")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    return "".join(out)


def object_file(records):
    lines = [HEADER]
    slots = 0
    for name, values in records:
        lines.append("R\t%s\n" % escape(name))
        for slot, value in values:
            lines.append("S\tc\t%s\t%s\n" % (escape(slot), escape(value)))
            slots += 1
    lines.append("end\t%d\t%d\n" % (len(records), slots))
    return "".join(lines)


def library(description, units, items):
    records = [("Library File Information", [("Description", description), ("Units of Measure", units)]),
               ("Library Items", [(name, text) for name, text, _ in items])]
    records += [(name, values) for name, _, values in items]
    return object_file(records)


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".tjq"), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def equipment_items(metric):
    items = []
    for name, text, cost, (slot, size_m, unit_m, size_ip, unit_ip) in EQUIPMENT_MODELS:
        size, unit = (size_m, unit_m) if metric else (size_ip, unit_ip)
        items.append((name, text, [("CpEquipmentCost", "%d\nUSD" % cost),
                                   ("CpMaterialCurrencyUnit", "USD"), (slot, "%g\n%s" % (size, unit))]))
    return items


def unit_cost_items(metric):
    items = []
    for name, text, cost, (unit_m, cost_ip, unit_ip) in UNIT_COSTS:
        price, unit = (cost, unit_m) if metric else (cost_ip, unit_ip)
        items.append((name, text, [("CpMaterialCostPerUnit", "%d\nUSD" % price),
                                   ("CpMaterialCurrencyUnit", "USD"), ("CpUnitOfMeasure", unit)]))
    return items


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for metric, folder, units in ((True, "Metric", "METRIC"), (False, "Ip", "I-P")):
        write(os.path.join(here, "eml", folder), "Packages",
              library("Packaged utility equipment", units, equipment_items(metric)))
        write(os.path.join(here, "ucl", folder), "SiteWorks",
              library("Site and civil works", units, unit_cost_items(metric)))
        # "Default", the file a new library of the folder starts from: its units and no items.
        write(os.path.join(here, "eml", folder), "Default", library("New equipment model library", units, []))
        write(os.path.join(here, "ucl", folder), "Default", library("New unit cost library", units, []))


if __name__ == "__main__":
    main()
