"""Prints each whole level of a file of x,y,z with the length of its contours, as matplotlib finds them."""

import sys

import numpy
from matplotlib.figure import Figure

x, y, z = numpy.loadtxt(sys.argv[1], delimiter=",", unpack=True)
levels = numpy.arange(numpy.ceil(z.min()), z.max())
contours = Figure().add_subplot().tricontour(x - x.min(), y - y.min(), z, levels=levels)
for level, lines in zip(contours.levels, contours.allsegs):
    print(level, sum(numpy.hypot(*numpy.diff(line, axis=0).T).sum() for line in lines))
