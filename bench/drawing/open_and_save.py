"""Opens and saves a drawing with ezdxf, and prints the processor seconds that took."""

import sys
import time

import ezdxf

start = time.process_time()
ezdxf.readfile(sys.argv[1]).saveas("peer.dxf")
print(time.process_time() - start)
