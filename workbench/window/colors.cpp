/*
 * Turns a colour number into an opaque RGB value, by table or by a rule for hues, and darkens
 * colours that would be too pale on white paper.
 */
#include "workbench/window/colors.h"

#include <QColor>

#include <array>

namespace vexa::workbench {

QRgb indexedColor(int number)
{
    constexpr QRgb opaque = 0xff000000;
    static constexpr std::array<QRgb, 10> named = {0x000000, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff,
                                                   0x0000ff, 0xff00ff, 0x000000, 0x808080, 0xc0c0c0};
    static constexpr std::array<QRgb, 6> greys = {0x333333, 0x5b5b5b, 0x848484, 0xadadad, 0xd6d6d6, 0xffffff};
    if (number < 1 || number > 255)
        return opaque;
    if (number < 10)
        return opaque | named[number];
    if (number >= 250)
        return opaque | greys[number - 250];

    // Between them lie 24 hues, each in five shades, full and pale in turn.
    static constexpr std::array shades = {255, 204, 153, 127, 76};
    // 143, for example, gives the hue (14 - 1) * 15 = 195, pale because the number is odd, in the
    // shade 204.
    return QColor::fromHsv((number / 10 - 1) * 15, number % 2 ? 128 : 255, shades[number % 10 / 2]).rgb();
}

QRgb legible(QRgb color)
{
    constexpr int lightest = 150;
    const int luma = (21 * qRed(color) + 72 * qGreen(color) + 7 * qBlue(color)) / 100;
    // Up to a luma of 150 the channels stay as they are. Yellow has 237, so its 255 becomes 255 *
    // 150 / 237 = 161.
    const auto darkened = [&](int channel) { return channel * lightest / std::max(luma, lightest); };
    return qRgb(darkened(qRed(color)), darkened(qGreen(color)), darkened(qBlue(color)));
}

} // namespace vexa::workbench
