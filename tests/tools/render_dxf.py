#!/usr/bin/python3
"""Renders DXF files to PNG pictures with ezdxf's drawing add-on (matplotlib backend), an
independent view of what the program wrote, to be looked at beside its screen pictures.
usage: render_dxf.py FILE.dxf... (writes FILE_dxf.png beside each)"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402


def render(path):
    doc = ezdxf.readfile(path)
    figure = plt.figure(figsize=(9.6, 7.2))
    axes = figure.add_axes([0, 0, 1, 1])
    context = RenderContext(doc)
    Frontend(context, MatplotlibBackend(axes)).draw_layout(doc.modelspace(), finalize=True)
    axes.set_xlim(-2, 162)  # the sheet with a margin, so texts at its edge stay whole
    axes.set_ylim(-2, 122)
    figure.savefig(path.rsplit(".", 1)[0] + "_dxf.png", dpi=100, facecolor=figure.get_facecolor())
    plt.close(figure)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        render(name)
