#!/bin/sh
# Makes the ten pictures that the cover window carries: nine photograph-like
# scenes and the logo, drawn from scratch with ImageMagick and coded with
# cjpeg so that each file has exactly the JPEG coding the cover window's
# design expects (baseline or progressive, restart interval, sampling).
#
# Every random choice comes from a fixed seed, so a rerun on the same tool
# versions writes byte-identical files.
#
# Usage: tools/make-pictures.sh [output folder]   (default: resources/pictures)
# Needs: ImageMagick 6 (convert), cjpeg (libjpeg-turbo-progs), awk and the
# DejaVu fonts (fonts-dejavu-core).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../resources/pictures}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

for tool in convert cjpeg awk; do
    command -v "$tool" >/dev/null || { echo "make-pictures: $tool is missing" >&2; exit 1; }
done
[ -r "$font" ] || { echo "make-pictures: $font is missing (fonts-dejavu-core)" >&2; exit 1; }

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------
# Shape generators. They print ImageMagick draw primitives. All randomness
# comes from one small Park-Miller generator written out here, because awk's
# own rand() differs between awk implementations.
rng='function rnd() { s = (s * 16807) % 2147483647; return s / 2147483647 }'

# ridge SEED WIDTH HEIGHT BASE ROUGHNESS: a filled polygon whose top edge is a
# mountain ridge made by midpoint displacement around the line y = BASE.
ridge() {
    awk -v s="$1" -v width="$2" -v height="$3" -v base="$4" -v rough="$5" "$rng"'
    BEGIN {
        n = 64
        y[0] = base + (rnd() - 0.5) * rough; y[n] = base + (rnd() - 0.5) * rough
        for (step = n; step > 1; step /= 2)
            for (i = 0; i < n; i += step)
                y[i + step / 2] = (y[i] + y[i + step]) / 2 + (rnd() - 0.5) * rough * step / n
        for (i = 0; i <= n; i++) pts = pts sprintf("%d,%d ", i * (width + 2) / n - 1, y[i])
        printf "polygon %s%d,%d -1,%d\n", pts, width + 1, height + 1, height + 1
    }'
}

# stars SEED WIDTH YMAX COUNT: single grey-to-white points above y = YMAX.
stars() {
    awk -v s="$1" -v width="$2" -v ymax="$3" -v count="$4" "$rng"'
    BEGIN {
        for (i = 0; i < count; i++) {
            v = 120 + int(rnd() * 135)
            printf "fill #%02x%02x%02x point %d,%d\n", v, v, v, int(rnd() * width), int(rnd() * ymax)
        }
    }'
}

# dune WIDTH HEIGHT BASE AMP FREQ PHASE AMP2 FREQ2 PHASE2: a filled polygon
# with sharp crests like wind-blown sand.
dune() {
    awk -v width="$1" -v height="$2" -v base="$3" -v amp="$4" -v freq="$5" -v phase="$6" \
        -v amp2="$7" -v freq2="$8" -v phase2="$9" '
    function abs(v) { return v < 0 ? -v : v }
    BEGIN {
        for (x = -2; x <= width + 2; x += 2) {
            y = base - amp * (1 - abs(sin(x * freq + phase))) ^ 1.6 + amp2 * sin(x * freq2 + phase2)
            pts = pts sprintf("%d,%d ", x, y)
        }
        printf "polygon %s%d,%d -2,%d\n", pts, width + 2, height + 2, height + 2
    }'
}

# wave WIDTH BASE AMP FREQ PHASE AMP2 FREQ2 PHASE2: an open line along two
# summed sine waves.
wave() {
    awk -v width="$1" -v base="$2" -v amp="$3" -v freq="$4" -v phase="$5" \
        -v amp2="$6" -v freq2="$7" -v phase2="$8" '
    BEGIN {
        for (x = -20; x <= width + 20; x += 4)
            pts = pts sprintf("%d,%d ", x, base + amp * sin(x * freq + phase) + amp2 * sin(x * freq2 + phase2))
        printf "polyline %s\n", pts
    }'
}

# skyline SEED WIDTH GROUND: two rows of buildings with windows, the far row
# hazy with few dim windows, the near row dark with many warm ones.
skyline() {
    awk -v s="$1" -v width="$2" -v ground="$3" "$rng"'
    BEGIN {
        for (pass = 0; pass < 2; pass++) {
            far = (pass == 0)
            for (x = far ? -15 : -4; x < width; x += w + (far ? 1 : 3 + int(rnd() * 4))) {
                w = 16 + int(rnd() * 26)
                top = ground - (far ? 90 : 45) - int(rnd() * 70)
                shade = far ? 34 + int(rnd() * 10) : 12 + int(rnd() * 10)
                printf "fill #%02x%02x%02x rectangle %d,%d %d,%d\n", shade, shade, shade + 16, x, top, x + w, ground
                for (wy = top + 5; wy < ground - 4; wy += 6)
                    for (wx = x + 3; wx < x + w - 3; wx += 5) {
                        if (rnd() >= (far ? 0.2 : 0.4)) continue
                        k = rnd()
                        if (far) c = "#8c7a58"
                        else if (k < 0.6) c = "#f6d27a"
                        else if (k < 0.85) c = "#fbe9b0"
                        else c = "#9fc4f0"
                        printf "fill %s rectangle %d,%d %d,%d\n", c, wx, wy, wx + 2, wy + 3
                    }
            }
        }
    }'
}

# firs SEED WIDTH GROUND TALL GAP COLOUR: a row of fir trees standing near
# the line y = GROUND.
firs() {
    awk -v s="$1" -v width="$2" -v ground="$3" -v tall="$4" -v gap="$5" -v colour="$6" "$rng"'
    BEGIN {
        printf "fill %s\n", colour
        for (x = -10 + rnd() * gap; x < width + 10; x += gap * (0.6 + rnd() * 0.8)) {
            h = tall * (0.7 + rnd() * 0.5); g = ground + rnd() * 8; top = g - h; half = h * 0.2
            right = sprintf("%d,%d", x, top); left = ""
            for (t = 1; t <= 5; t++) {
                yy = top + h * t / 5.6; ww = half * t / 5
                right = right sprintf(" %d,%d %d,%d", x + ww, yy, x + ww * 0.45, yy)
                left = sprintf("%d,%d %d,%d ", x - ww * 0.45, yy, x - ww, yy) left
            }
            printf "polygon %s %d,%d %d,%d %s\n", right, x + 1, g, x - 1, g, left
        }
    }'
}

# flowers SEED WIDTH TOP HEIGHT COUNT: coloured dots on a meadow, small near
# the horizon at y = TOP and larger towards the bottom.
flowers() {
    awk -v s="$1" -v width="$2" -v top="$3" -v height="$4" -v count="$5" "$rng"'
    BEGIN {
        split("#f4e04a #f7f4ee #e8463c #c86ad8 #f59a2e #fbd0e0", c, " ")
        for (i = 0; i < count; i++) {
            y = top + (height - top) * sqrt(rnd()); x = int(rnd() * width)
            r = 0.4 + 2.6 * (y - top) / (height - top)
            printf "fill %s circle %d,%d %.1f,%d\n", c[1 + int(rnd() * 6)], x, y, x + r, y
        }
    }'
}

# Texture layers, written as convert arguments (no spaces inside a token).
# streaks W H ANGLE BLUR: soft-light texture of noise smeared along ANGLE,
# for water, grass and sand.
streaks() {
    echo "( -size ${1}x${2} xc:gray50 -attenuate 4 +noise Gaussian -motion-blur 0x${4}+${3}" \
         "-colorspace gray -level 35%,65% ) -compose softlight -composite"
}
# A coat of fine grain so that the flat shapes read as a photograph.
grain='-attenuate 0.15 +noise Gaussian'

# ---------------------------------------------------------------------------
# The scenes. Each writes $work/NAME.png at the exact pixel size.
scene() { echo "make-pictures: $1" >&2; }

photo1() { # Mountains at dusk: hazy ridges under a violet-to-amber sky.
    scene "photo1 mountains at dusk"
    W=321 H=241
    convert -respect-parentheses -seed 11 \
        \( -size ${W}x90 gradient:'#1c2a62-#c7808a' -size ${W}x151 gradient:'#c7808a-#fbc77a' -append +repage \) \
        -draw "$(stars 101 $W 60 40)" \
        \( -size ${W}x${H} xc:none -fill '#fff4cc' -draw 'circle 232,78 232,68' -blur 0x3 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#a8788f' -draw "$(ridge 3 $W $H 145 90)" -blur 0x1.5 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#77587e' -draw "$(ridge 17 $W $H 170 90)" -blur 0x1 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#4a3a62' -draw "$(ridge 29 $W $H 195 70)" -blur 0x0.6 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#1e1830' -draw "$(ridge 41 $W $H 222 50)" \) -compose over -composite \
        -attenuate 0.2 +noise Gaussian +repage "$work/photo1.png"
}

photo2() { # Sea and sky: a sailing boat under summer clouds, sun on the water.
    scene "photo2 sea and sky"
    W=220 H=164 HZ=92
    SH=$((H - HZ))
    convert -respect-parentheses -virtual-pixel tile -seed 5 \
        \( -size ${W}x${HZ} gradient:'#3f79c4-#d6e6f2' \) \
        \( -size ${W}x${HZ} xc:'#fbfbf8' \
            \( -size ${W}x${HZ} plasma:fractal -colorspace gray -blur 0x4 -auto-level -level 45%,80% \
               \( -size ${W}x${HZ} gradient:white-gray40 \) -compose multiply -composite \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        -fill '#fffbe8' -draw 'circle 158,40 158,33' \
        \( -size ${W}x${SH} gradient:'#2f6f9c-#0f3552' $(streaks $W $SH 0 12) \
            \( -size ${W}x${SH} xc:'#fff4d0' \
                \( -size ${W}x${SH} xc:gray50 -attenuate 3 +noise Gaussian -motion-blur 0x8+0 -colorspace gray -level 55%,75% \
                   \( -size ${W}x${SH} xc:black -fill white -draw 'polygon 154,0 162,0 190,72 126,72' -blur 0x6 \) \
                   -compose multiply -composite \) \
                -alpha off -compose copy_opacity -composite \) -compose over -composite \) \
        -append +repage \
        -fill '#f4f1ea' -draw 'polygon 60,84 60,66 70,84' -fill '#2a2a30' -draw 'polygon 52,85 74,85 71,89 55,89' \
        $grain +repage "$work/photo2.png"
}

photo3() { # City at night: lit windows over a river that mirrors them.
    scene "photo3 city at night"
    W=325 H=227 G=172
    convert -respect-parentheses -seed 3 \
        \( -size ${W}x${G} gradient:'#04061a-#2a2f5e' -draw "$(stars 9 $W 110 90)" \
            -fill '#f3efd8' -draw 'circle 270,32 270,22' -fill '#0a0d28' -draw 'circle 275,29 270,22' \
            -draw "$(skyline 23 $W $G)" \) \
        \( +clone -flip -crop ${W}x$((H - G))+0+0 +repage -motion-blur 0x6+90 -fill '#061030' -colorize 45% \
            $(streaks $W $((H - G)) 0 10) \) \
        -append +repage -attenuate 0.06 +noise Gaussian "$work/photo3.png"
}

photo4() { # Desert dunes under a midday sun.
    scene "photo4 desert dunes"
    W=262 H=210
    convert -respect-parentheses -virtual-pixel tile -seed 8 -size ${W}x${H} gradient:'#3f7fcf-#f4dcae' \
        \( -size ${W}x${H} xc:none -fill '#fff2c8' -draw 'circle 60,40 60,18' -blur 0x10 \) -compose screen -composite \
        -fill '#fffbe8' -draw 'circle 60,40 60,31' \
        \( -size ${W}x${H} gradient:'#e7b277-#c98a4f' \
            \( -size ${W}x${H} xc:black -fill white -draw "$(dune $W $H 120 30 0.018 0.3 6 0.007 1)" -blur 0x0.6 \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#d9954f-#a7642f' \
            \( -size ${W}x${H} xc:gray50 -attenuate 4 +noise Gaussian -motion-blur 0x14+8 -colorspace gray +level 40%,60% \) -compose softlight -composite \
            \( -size ${W}x${H} xc:black -fill white -draw "$(dune $W $H 150 40 0.014 1.9 8 0.009 0.2)" -blur 0x0.5 \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#f0b46e-#b66a34' \
            \( -size ${W}x${H} xc:gray50 -attenuate 4 +noise Gaussian -motion-blur 0x14+14 -colorspace gray +level 35%,65% \) -compose softlight -composite \
            \( -size ${W}x${H} xc:black -fill white -draw "$(dune $W $H 185 45 0.011 0.8 6 0.013 2.2)" \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        $grain +repage "$work/photo4.png"
}

photo5() { # Forest: rows of firs fading into morning mist over a meadow.
    scene "photo5 misty forest"
    W=214 H=300 M=215
    convert -respect-parentheses -seed 4 -size ${W}x${H} gradient:'#e4ecdc-#a9c4a8' \
        \( -size ${W}x${H} xc:none -fill '#fffbe080' -draw 'circle 150,40 150,10' -blur 0x18 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -draw "$(firs 5 $W 140 60 13 '#9fb8a6')" -blur 0x0.8 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -draw "$(firs 6 $W 170 90 17 '#71977f')" -blur 0x0.5 \) -compose over -composite \
        \( -size ${W}x${H} xc:none -draw "$(firs 7 $W 205 125 22 '#456c50')" \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#ffffff00-#f0f4e880' \) -compose over -composite \
        \( -size ${W}x$((H - M)) gradient:'#6f9a52-#3f6a30' $(streaks $W $((H - M)) 80 6) \) \
            -geometry +0+$M -compose over -composite \
        \( -size ${W}x${H} xc:none -draw "$(firs 12 $W 285 230 85 '#17301d')" \) -compose over -composite \
        $grain +repage "$work/photo5.png"
}

photo6() { # Aurora: green and violet curtains over snowy hills.
    scene "photo6 aurora"
    W=300 H=300
    convert -respect-parentheses -virtual-pixel tile -seed 6 -size ${W}x${H} gradient:'#03051a-#0c2440' \
        -draw "$(stars 31 $W 230 160)" \
        \( -size ${W}x${H} xc:black -fill none -stroke white -strokewidth 12 \
            -draw "$(wave $W 140 30 0.02 0.5 12 0.047 1.3)" -motion-blur 0x60+270 -blur 0x3 -auto-level \
            \( -size ${W}x${H} xc:gray50 -attenuate 6 +noise Gaussian -motion-blur 0x30+90 -colorspace gray -auto-level -level 0%,70% \) \
            -compose multiply -composite -level 0%,70% \
            \( -size ${W}x${H} gradient:'#d070e0-#40ff90' -sigmoidal-contrast 6x40% \) -compose multiply -composite \) \
        -compose screen -composite \
        \( -size ${W}x${H} xc:none -fill '#101a30' -draw "$(ridge 13 $W $H 225 60)" \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#a8bcd8-#e0e8f4' \
            \( -size ${W}x${H} xc:black -fill white -draw "$(ridge 19 $W $H 262 40)" \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        $grain +repage "$work/photo6.png"
}

photo7() { # Sunset over a lake, with reeds on the near shore.
    scene "photo7 sunset over a lake"
    W=300 H=300 HZ=175
    convert -respect-parentheses -virtual-pixel tile -seed 12 \
        \( -size ${W}x70 gradient:'#3b2a6a-#b8507a' -size ${W}x$((HZ - 70)) gradient:'#b8507a-#ffc060' -append +repage \
            -fill '#fff0b0' -draw "circle 150,$((HZ - 8)) 150,$((HZ - 36))" \
            \( -size ${W}x${HZ} xc:'#ff9070' \
                \( -size 10x24 xc: +noise Random -colorspace gray -filter cubic -resize ${W}x${HZ}\! -auto-level -level 55%,90% \
                   \( -size ${W}x${HZ} gradient:white-gray10 \) -compose multiply -composite \) \
                -alpha off -compose copy_opacity -composite \) -compose over -composite \
            \( -size ${W}x${HZ} xc:none -fill '#2e1d3c' -draw "$(ridge 27 $W $HZ 165 50)" \) -compose over -composite \
            -write mpr:sky \) \
        \( mpr:sky -flip -crop ${W}x$((H - HZ))+0+0 +repage -motion-blur 0x5+90 -fill '#1a1030' -colorize 25% \
            $(streaks $W $((H - HZ)) 0 14) \) \
        -append +repage \
        \( -size ${W}x${H} xc:none -fill '#120a1a' -draw 'ellipse 20,300 90,26 180,360' \
            -stroke '#120a1a' -strokewidth 1.5 \
            -draw 'line 40,280 36,235 line 48,278 50,242 line 56,279 62,248 line 30,282 22,250 line 64,281 74,256 line 20,284 14,262' \) \
        -compose over -composite \
        $grain +repage "$work/photo7.png"
}

photo8() { # A spring meadow full of flowers below blue hills.
    scene "photo8 flower meadow"
    W=240 H=166
    convert -respect-parentheses -virtual-pixel tile -seed 21 -size ${W}x${H} gradient:'#2f74d0-#cfe6f6' \
        \( -size ${W}x${H} xc:white \
            \( -size ${W}x${H} plasma:fractal -colorspace gray -blur 0x4 -auto-level -level 50%,85% \
               \( -size ${W}x${H} gradient:white-black \) -compose multiply -composite \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#8aa6c4' -draw "$(ridge 44 $W $H 84 60)" -blur 0x0.8 \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#9acb50-#3d7a22' \
            \( -size ${W}x${H} xc:gray50 -attenuate 5 +noise Gaussian -motion-blur 0x5+80 -colorspace gray -level 30%,70% \) -compose softlight -composite \
            \( -size ${W}x${H} xc:black -fill white -draw "$(ridge 45 $W $H 104 24)" \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        -draw "$(flowers 77 $W 112 $H 320)" \
        $grain +repage "$work/photo8.png"
}

photo9() { # A lighthouse on a cliff at the blue hour.
    scene "photo9 lighthouse"
    W=155 H=244 HZ=170
    convert -respect-parentheses -seed 33 -size ${W}x${H} gradient:'#1d2f66-#e8a47c' \
        -draw "$(stars 51 $W 70 25)" \
        \( -size ${W}x$((H - HZ)) gradient:'#35507a-#142440' $(streaks $W $((H - HZ)) 0 10) \) \
            -geometry +0+$HZ -compose over -composite \
        \( -size ${W}x${H} xc:none -fill '#fff3c080' -draw 'polygon 88,86 0,60 0,100' -blur 0x3 \) -compose over -composite \
        \( -size ${W}x${H} gradient:'#3a302a-#1c1714' \
            \( -size ${W}x${H} xc:gray50 -attenuate 4 +noise Gaussian -motion-blur 0x3+70 -colorspace gray +level 30%,70% \) -compose softlight -composite \
            \( -size ${W}x${H} xc:black -fill white -draw "polygon 40,$H 52,150 70,128 100,120 130,118 155,112 155,$H" \) \
            -alpha off -compose copy_opacity -composite \) -compose over -composite \
        -fill '#f2f0ea' -draw 'polygon 80,122 84,88 94,88 98,122' \
        -fill '#c8343a' -draw 'polygon 81,114 82,106 96,106 97,114' -draw 'polygon 83,98 83.6,92 94.4,92 95,98' \
        -fill '#202020' -draw 'rectangle 82,80 96,88' -fill '#fff4b0' -draw 'rectangle 84,81 94,87' \
        -fill '#202020' -draw 'polygon 81,80 89,72 97,80' \
        -attenuate 0.12 +noise Gaussian +repage "$work/photo9.png"
}

logo() { # The product name on a night-blue band, with a small sun-and-hills mark.
    scene "logo"
    W=312 H=24
    convert -size ${H}x${W} gradient:'#0e1c3a-#2a4f86' -rotate 90 +repage \
        -fill '#f6c56a' -draw 'circle 14,12 14,3' -fill '#1b3460' -draw 'polygon 6,17 11,10 14,14 17,9 23,17' \
        -font "$font" -pointsize 16 -fill '#00000090' -annotate +33+18 'TarnScreenSaver' \
        -fill '#f4f0e6' -annotate +32+17 'TarnScreenSaver' \
        -fill '#f6c56a' -draw 'rectangle 200,11 300,12' \
        +repage "$work/logo.png"
}

# ---------------------------------------------------------------------------
# encode NAME QUALITY [cjpeg options]: codes one scene as a JFIF file.
# cjpeg's default is baseline with 2x2,1x1,1x1 sampling; "-restart NB" sets the
# restart interval in MCUs (without the B it would count MCU rows).
encode() {
    name=$1 quality=$2
    shift 2
    convert "$work/$name.png" -depth 8 ppm:"$work/$name.ppm"
    cjpeg -quality "$quality" "$@" -outfile "$out/$name.jpg" "$work/$name.ppm"
    echo "make-pictures: wrote $out/$name.jpg ($(wc -c <"$out/$name.jpg") bytes)" >&2
}

photo1; encode photo1 82 -progressive
photo2; encode photo2 80 -restart 14B
photo3; encode photo3 65 -sample 1x1
photo4; encode photo4 78
photo5; encode photo5 80 -progressive
photo6; encode photo6 80 -progressive
photo7; encode photo7 80 -progressive
photo8; encode photo8 80 -restart 15B
photo9; encode photo9 82
logo;   encode logo 85
