#!/usr/bin/env python3
"""Writes the device pictures (150 x 150) and icons (32 x 32), one pair per safety device kind.

The drawings are plain SVG Tiny (no patterns, no filters) so that Qt Svg renders them exactly.
Run it from this folder after changing a drawing; the SVG files are checked in.
"""

YELLOW = "#f2c200"
YELLOW_DARK = "#b58f00"
INK = "#2b3036"
STEEL = "#6b747c"
RED = "#e53935"
GREEN = "#2e9e44"
FLOOR = "#d9dde1"


def svg(size, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "") + body + "</svg>\n")


GRADIENTS = f'''
<linearGradient id="yellowBar" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffe066"/><stop offset="0.5" stop-color="{YELLOW}"/><stop offset="1" stop-color="{YELLOW_DARK}"/></linearGradient>
<linearGradient id="yellowFace" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd84a"/><stop offset="1" stop-color="{YELLOW}"/></linearGradient>
<radialGradient id="redCap" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ff8a80"/><stop offset="0.45" stop-color="{RED}"/><stop offset="1" stop-color="#8e1512"/></radialGradient>
<radialGradient id="greenCap" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#8be39a"/><stop offset="0.5" stop-color="{GREEN}"/><stop offset="1" stop-color="#145a22"/></radialGradient>
'''


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000000" opacity="0.12"/>\n'


# ---------------------------------------------------------------- vertical light curtain
def vlc(small):
    if small:
        b = shadow(16, 29.5, 14, 1.8)
        for x in (4, 23):
            b += f'<rect x="{x}" y="2" width="5" height="27" rx="1" fill="url(#yellowBar)" stroke="{INK}" stroke-width="0.8"/>\n'
            b += f'<rect x="{x}" y="2" width="5" height="3" fill="{INK}"/><rect x="{x}" y="26" width="5" height="3" fill="{INK}"/>\n'
        for y in range(8, 25, 4):
            b += f'<line x1="9" y1="{y}" x2="23" y2="{y}" stroke="{RED}" stroke-width="1.3"/>\n'
        return svg(32, b, GRADIENTS)
    b = shadow(75, 136, 62, 6)
    for x in (28, 108):
        b += f'<rect x="{x}" y="12" width="14" height="122" rx="2" fill="url(#yellowBar)" stroke="{INK}" stroke-width="1.5"/>\n'
        b += f'<rect x="{x}" y="12" width="14" height="9" rx="2" fill="{INK}"/><rect x="{x}" y="125" width="14" height="9" rx="2" fill="{INK}"/>\n'
        face = x + 10 if x < 75 else x + 1
        b += f'<rect x="{face}" y="23" width="3" height="100" fill="{INK}"/>\n'
        for y in range(27, 122, 8):
            b += f'<circle cx="{face + 1.5}" cy="{y}" r="1.1" fill="#ff6f60"/>\n'
    for y in range(27, 122, 8):
        b += f'<line x1="41" y1="{y}" x2="109" y2="{y}" stroke="{RED}" stroke-width="1.4" opacity="0.85"/>\n'
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- horizontal light curtain
def hlc(small):
    if small:
        b = f'<path d="M2 27 L10 15 L30 15 L22 27 Z" fill="{FLOOR}" stroke="{STEEL}" stroke-width="0.6"/>\n'
        for i in range(5):
            t = i / 4
            b += f'<line x1="{4 + 7 * t:.1f}" y1="{23 - 10 * t:.1f}" x2="{21 + 7 * t:.1f}" y2="{23 - 10 * t:.1f}" stroke="{RED}" stroke-width="1.1"/>\n'
        b += f'<line x1="3" y1="24.5" x2="12" y2="11.5" stroke="{YELLOW}" stroke-width="3.4" stroke-linecap="round"/>\n'
        b += f'<line x1="20" y1="24.5" x2="29" y2="11.5" stroke="{YELLOW}" stroke-width="3.4" stroke-linecap="round"/>\n'
        b += f'<line x1="3" y1="24.5" x2="12" y2="11.5" stroke="{INK}" stroke-width="0.7"/>\n'
        b += f'<line x1="20" y1="24.5" x2="29" y2="11.5" stroke="{INK}" stroke-width="0.7"/>\n'
        return svg(32, b, GRADIENTS)
    # The protected floor in perspective, the two bars at a height above it, the beams between.
    b = f'<path d="M6 130 L48 76 L146 76 L104 130 Z" fill="{FLOOR}" stroke="{STEEL}" stroke-width="1"/>\n'
    for i in range(1, 6):
        t = i / 6
        b += f'<line x1="{6 + 42 * t:.1f}" y1="{130 - 54 * t:.1f}" x2="{104 + 42 * t:.1f}" y2="{130 - 54 * t:.1f}" stroke="#c3c9ce" stroke-width="0.8"/>\n'
    lift = 22
    for x0 in (12, 100):
        x1, y0, y1 = x0 + 36, 124, 78
        b += f'<line x1="{x0 + 4}" y1="{y0}" x2="{x0 + 4}" y2="{y0 - lift}" stroke="{STEEL}" stroke-width="2.5"/>\n'
        b += f'<line x1="{x1 - 2}" y1="{y1}" x2="{x1 - 2}" y2="{y1 - lift}" stroke="{STEEL}" stroke-width="2.5"/>\n'
    for i in range(9):
        t = (i + 0.5) / 9
        y = 124 - lift - 46 * t
        b += f'<line x1="{14 + 36 * t:.1f}" y1="{y:.1f}" x2="{102 + 36 * t:.1f}" y2="{y:.1f}" stroke="{RED}" stroke-width="1.4" opacity="0.85"/>\n'
    for x0 in (12, 100):
        b += (f'<line x1="{x0}" y1="{124 - lift}" x2="{x0 + 36}" y2="{78 - lift}" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>\n'
              f'<line x1="{x0}" y1="{124 - lift}" x2="{x0 + 36}" y2="{78 - lift}" stroke="{YELLOW}" stroke-width="8" stroke-linecap="round"/>\n')
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- safety laser scanner
def scanner(small):
    if small:
        b = (f'<path d="M16 26 L2 26 A14 11 0 0 1 30 26 Z" fill="{RED}" fill-opacity="0.25" stroke="{RED}" stroke-width="1"/>\n'
             f'<rect x="11" y="19" width="10" height="10" rx="1.5" fill="url(#yellowFace)" stroke="{INK}" stroke-width="0.8"/>\n'
             f'<path d="M12 20 A4 4 0 0 1 20 20 Z" fill="{INK}"/>\n')
        return svg(32, b, GRADIENTS)
    b = (f'<path d="M75 122 L3 122 A72 52 0 0 1 147 122 Z" fill="#ffb300" fill-opacity="0.15" stroke="#ffb300" stroke-width="1.6" stroke-dasharray="6 4"/>\n'
         f'<path d="M75 122 L17 122 A58 40 0 0 1 133 122 Z" fill="{RED}" fill-opacity="0.22" stroke="{RED}" stroke-width="1.8"/>\n')
    for angle in range(15, 180, 15):
        import math
        a = math.radians(angle)
        b += f'<line x1="75" y1="104" x2="{75 + 56 * math.cos(a):.1f}" y2="{122 - 38 * math.sin(a):.1f}" stroke="{RED}" stroke-width="0.6" opacity="0.5"/>\n'
    b += shadow(75, 138, 26, 4)
    b += (f'<rect x="57" y="104" width="36" height="32" rx="4" fill="url(#yellowFace)" stroke="{INK}" stroke-width="1.5"/>\n'
          f'<rect x="57" y="126" width="36" height="10" rx="3" fill="{INK}"/>\n'
          f'<path d="M61 106 A14 14 0 0 1 89 106 Z" fill="{INK}" stroke="{INK}" stroke-width="1.5"/>\n'
          f'<path d="M66 104 A9 8 0 0 1 78 97" fill="none" stroke="#8fa3b5" stroke-width="2" opacity="0.8"/>\n'
          f'<circle cx="84" cy="117" r="2" fill="{GREEN}"/><circle cx="77" cy="117" r="2" fill="{RED}"/>\n')
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- two-hand control
def twohand(small):
    if small:
        b = (f'<path d="M2 14 L7 9 L30 9 L25 14 Z" fill="#ffe066" stroke="{INK}" stroke-width="0.7"/>\n'
             f'<rect x="2" y="14" width="23" height="12" fill="url(#yellowFace)" stroke="{INK}" stroke-width="0.7"/>\n'
             f'<path d="M25 14 L30 9 L30 21 L25 26 Z" fill="{YELLOW_DARK}" stroke="{INK}" stroke-width="0.7"/>\n')
        for cx in (9, 21):
            b += (f'<ellipse cx="{cx}" cy="10.5" rx="4.2" ry="2.2" fill="{INK}"/>'
                  f'<ellipse cx="{cx}" cy="8.8" rx="3.2" ry="1.7" fill="url(#greenCap)" stroke="#145a22" stroke-width="0.4"/>\n')
        return svg(32, b, GRADIENTS)
    b = shadow(76, 134, 66, 6)
    b += (f'<path d="M10 80 L34 56 L144 56 L120 80 Z" fill="#ffe066" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>\n'
          f'<rect x="10" y="80" width="110" height="50" fill="url(#yellowFace)" stroke="{INK}" stroke-width="1.5"/>\n'
          f'<path d="M120 80 L144 56 L144 106 L120 130 Z" fill="{YELLOW_DARK}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>\n'
          f'<rect x="10" y="121" width="110" height="9" fill="{INK}"/>\n')
    for cx in (48, 104):
        cy = 68
        b += (f'<ellipse cx="{cx}" cy="{cy}" rx="20" ry="8.5" fill="{STEEL}" stroke="{INK}" stroke-width="1.2"/>\n'
              f'<ellipse cx="{cx}" cy="{cy - 1}" rx="15" ry="6" fill="{INK}"/>\n'
              f'<path d="M{cx - 12} {cy - 2} L{cx - 12} {cy - 8} L{cx + 12} {cy - 8} L{cx + 12} {cy - 2} Z" fill="#1d6b2d"/>\n'
              f'<ellipse cx="{cx}" cy="{cy - 8}" rx="12" ry="5" fill="url(#greenCap)" stroke="#145a22" stroke-width="1"/>\n')
    # Hand pictograms on the front plate.
    for cx in (42, 88):
        b += (f'<rect x="{cx - 13}" y="88" width="26" height="26" rx="3" fill="#ffffff" stroke="{INK}" stroke-width="1"/>\n'
              f'<path d="M{cx - 6} 110 L{cx - 6} 98 M{cx - 2} 108 L{cx - 2} 94 M{cx + 2} 108 L{cx + 2} 93 M{cx + 6} 108 L{cx + 6} 96" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
              f'<path d="M{cx - 7} 104 Q{cx} 114 {cx + 7} 104" fill="{INK}" stroke="{INK}" stroke-width="3"/>\n')
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- emergency stop
def arrows(cx, cy, r, width):
    return (f'<path d="M{cx - r} {cy} A{r} {r} 0 0 1 {cx} {cy - r}" fill="none" stroke="#ffffff" stroke-width="{width}" opacity="0.9"/>\n'
            f'<path d="M{cx} {cy - r - width * 1.4} L{cx + width * 2} {cy - r} L{cx} {cy - r + width * 1.4} Z" fill="#ffffff" opacity="0.9"/>\n'
            f'<path d="M{cx + r} {cy} A{r} {r} 0 0 1 {cx} {cy + r}" fill="none" stroke="#ffffff" stroke-width="{width}" opacity="0.9"/>\n'
            f'<path d="M{cx} {cy + r - width * 1.4} L{cx - width * 2} {cy + r} L{cx} {cy + r + width * 1.4} Z" fill="#ffffff" opacity="0.9"/>\n')


def estop(small):
    if small:
        b = (f'<rect x="2" y="2" width="28" height="28" rx="4" fill="#4a4f55" stroke="{INK}" stroke-width="0.8"/>\n'
             f'<circle cx="16" cy="16" r="12.5" fill="{YELLOW}" stroke="{YELLOW_DARK}" stroke-width="0.8"/>\n'
             f'<circle cx="16" cy="16" r="8.5" fill="url(#redCap)" stroke="#7a1210" stroke-width="0.8"/>\n')
        return svg(32, b, GRADIENTS)
    b = shadow(75, 140, 56, 5)
    b += (f'<rect x="17" y="17" width="116" height="116" rx="14" fill="#4a4f55" stroke="{INK}" stroke-width="1.5"/>\n'
          f'<rect x="23" y="23" width="104" height="104" rx="10" fill="none" stroke="#6b747c" stroke-width="1.5"/>\n'
          f'<circle cx="75" cy="75" r="50" fill="url(#yellowFace)" stroke="{YELLOW_DARK}" stroke-width="1.5"/>\n'
          f'<circle cx="75" cy="75" r="38" fill="#000000" opacity="0.18"/>\n'
          f'<circle cx="75" cy="73" r="34" fill="url(#redCap)" stroke="#7a1210" stroke-width="1.5"/>\n'
          f'<circle cx="75" cy="73" r="26" fill="none" stroke="#ffffff" stroke-width="0.8" opacity="0.25"/>\n')
    b += arrows(75, 73, 18, 2.6)
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- interlocked guard door
def mesh(x0, y0, x1, y1, step):
    lines = ""
    x = x0 + step
    while x < x1:
        lines += f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y1}" stroke="{STEEL}" stroke-width="0.7"/>\n'
        x += step
    y = y0 + step
    while y < y1:
        lines += f'<line x1="{x0}" y1="{y}" x2="{x1}" y2="{y}" stroke="{STEEL}" stroke-width="0.7"/>\n'
        y += step
    return lines


def door(small):
    if small:
        b = (f'<rect x="2" y="3" width="11" height="26" fill="#eef1f3" stroke="{INK}" stroke-width="1"/>\n'
             f'<rect x="14" y="3" width="15" height="26" fill="#eef1f3" stroke="{INK}" stroke-width="1.4"/>\n'
             + mesh(2, 3, 13, 29, 4).replace('stroke-width="0.7"', 'stroke-width="0.5"')
             + mesh(14, 3, 29, 29, 4).replace('stroke-width="0.7"', 'stroke-width="0.5"')
             + f'<rect x="24" y="12" width="6" height="8" rx="1" fill="{YELLOW}" stroke="{INK}" stroke-width="0.7"/>\n')
        return svg(32, b, GRADIENTS)
    b = shadow(75, 141, 70, 4)
    b += f'<rect x="6" y="14" width="50" height="122" fill="#eef1f3" stroke="{INK}" stroke-width="1.5"/>\n' + mesh(6, 14, 56, 136, 8)
    b += f'<rect x="60" y="14" width="76" height="122" fill="#eef1f3"/>\n' + mesh(60, 14, 136, 136, 8)
    b += f'<rect x="60" y="14" width="76" height="122" fill="none" stroke="{INK}" stroke-width="3"/>\n'
    b += f'<rect x="3" y="10" width="6" height="130" fill="{STEEL}" stroke="{INK}" stroke-width="1"/>\n'
    b += f'<rect x="139" y="10" width="8" height="130" fill="{STEEL}" stroke="{INK}" stroke-width="1"/>\n'
    for y in (26, 118):
        b += f'<rect x="56" y="{y}" width="6" height="12" rx="1" fill="{INK}"/>\n'
    b += f'<rect x="118" y="68" width="6" height="22" rx="3" fill="{INK}"/>\n'
    # Interlock switch on the post, its actuator on the door.
    b += (f'<rect x="136" y="52" width="13" height="30" rx="2" fill="url(#yellowFace)" stroke="{INK}" stroke-width="1.2"/>\n'
          f'<rect x="128" y="60" width="10" height="5" fill="{STEEL}" stroke="{INK}" stroke-width="0.8"/>\n'
          f'<circle cx="142.5" cy="74" r="2" fill="{GREEN}"/>\n')
    return svg(150, b, GRADIENTS)


# ---------------------------------------------------------------- pressure-sensitive mat
def mat(small):
    if small:
        b = (f'<path d="M2 22 L9 11 L30 11 L23 22 Z" fill="url(#yellowFace)" stroke="{INK}" stroke-width="0.8"/>\n'
             f'<path d="M2 22 L23 22 L23 25 L2 25 Z" fill="{YELLOW_DARK}" stroke="{INK}" stroke-width="0.8"/>\n'
             f'<path d="M23 22 L30 11 L30 14 L23 25 Z" fill="#8a6d00" stroke="{INK}" stroke-width="0.8"/>\n'
             f'<ellipse cx="16" cy="16.5" rx="4.5" ry="2" fill="{INK}" transform="rotate(-20 16 16.5)"/>\n')
        return svg(32, b, GRADIENTS)
    b = shadow(76, 116, 70, 8)
    b += (f'<path d="M6 98 L40 48 L146 48 L112 98 Z" fill="url(#yellowFace)" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>\n'
          f'<path d="M6 98 L112 98 L112 110 L6 110 Z" fill="{YELLOW_DARK}" stroke="{INK}" stroke-width="1.5"/>\n'
          f'<path d="M112 98 L146 48 L146 60 L112 110 Z" fill="#8a6d00" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>\n')
    for i in range(1, 10):
        t = i / 10
        b += f'<line x1="{6 + 34 * t:.1f}" y1="{98 - 50 * t:.1f}" x2="{112 + 34 * t:.1f}" y2="{98 - 50 * t:.1f}" stroke="{YELLOW_DARK}" stroke-width="1"/>\n'
    # A footstep on the mat, the cable to the control unit.
    b += (f'<g transform="translate(72 72) rotate(-28) scale(1 0.55)">'
          f'<ellipse cx="0" cy="-6" rx="9" ry="14" fill="{INK}"/><ellipse cx="0" cy="16" rx="7" ry="8" fill="{INK}"/></g>\n'
          f'<path d="M112 104 C124 112 126 128 138 130" fill="none" stroke="{INK}" stroke-width="2.5"/>\n'
          f'<rect x="126" y="122" width="20" height="16" rx="2" fill="#4a4f55" stroke="{INK}" stroke-width="1.2"/>\n'
          f'<circle cx="131" cy="128" r="1.8" fill="{GREEN}"/>\n')
    return svg(150, b, GRADIENTS)


if __name__ == "__main__":
    for name, draw in (("vlc", vlc), ("hlc", hlc), ("scanner", scanner), ("twohand", twohand),
                       ("estop", estop), ("door", door), ("mat", mat)):
        with open(f"devices/{name}_150.svg", "w") as f:
            f.write(draw(False))
        with open(f"devices/{name}_32.svg", "w") as f:
            f.write(draw(True))
