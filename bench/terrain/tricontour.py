"""Prints the seconds that matplotlib takes to triangulate a point file and contour it at every metre."""

import sys
import time

import numpy
from matplotlib.figure import Figure
from matplotlib.tri import Triangulation

x, y, z = numpy.loadtxt(sys.argv[1], usecols=(1, 2, 3), unpack=True)
axes = Figure().add_subplot()

start = time.process_time()
axes.tricontour(Triangulation(x - x.min(), y - y.min()), z, levels=numpy.arange(numpy.ceil(z.min()), z.max()))
print(time.process_time() - start)
