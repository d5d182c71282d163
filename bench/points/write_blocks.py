"""Writes a point file as blocks with ezdxf, as the import does, and prints the processor seconds that took."""

import sys
import time

import ezdxf

TAGS = ("PNR", "HOEHE", "LCODE")

start = time.process_time()
drawing = ezdxf.new("R2004")
drawing.appids.add("VexaPoint")
symbol = drawing.blocks.new("QPT13")
for row, tag in enumerate(TAGS):
    symbol.add_attdef(tag, (0.8, -2 * row))

with open(sys.argv[1], encoding="cp1252") as file:
    for line in file:
        number, *position, code = line.split()
        x, y, z = map(float, position)
        block = drawing.modelspace().add_blockref(code, (x, y, z))
        for row, (tag, text) in enumerate(zip(TAGS, (number, f"{z:.2f}", ""))):
            block.add_attrib(tag, text, (x + 0.8, y - 2 * row, z))
        block.set_xdata(
            "VexaPoint",
            [(1000, number), (1040, 0), (1040, 0), (1040, z), (1000, ""), (1000, code), (1000, block.dxf.handle)]
            + [(1040, 1), (1070, 1), (1070, 2), (1070, 1), (1000, ""), (1000, "")],
        )
drawing.saveas("peer.dxf")
print(time.process_time() - start)
