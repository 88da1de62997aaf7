/*
 * Holds the table of sixteen named font colours, and converts between a QColor and the integer the
 * settings store.
 */
#include "controls/FontColors.h"

const std::array<TFontColor, 16>& FontColors()
{
    static const std::array<TFontColor, 16> colors = {{
        {0x000000, "Black", "黒"},      {0x800000, "Maroon", "栗色"}, {0x008000, "Green", "緑"},
        {0x808000, "Olive", "オリーブ"}, {0x000080, "Navy", "濃紺"},   {0x800080, "Purple", "紫"},
        {0x008080, "Teal", "緑青"},      {0x808080, "Gray", "灰色"},   {0xC0C0C0, "Silver", "銀色"},
        {0xFF0000, "Red", "赤"},         {0x00FF00, "Lime", "ライム"}, {0xFFFF00, "Yellow", "黄"},
        {0x0000FF, "Blue", "青"},        {0xFF00FF, "Fuchsia", "赤紫"}, {0x00FFFF, "Aqua", "水色"},
        {0xFFFFFF, "White", "白"},
    }};
    return colors;
}

const TFontColor* FindFontColor(const QColor& color)
{
    // Alpha is masked off, so a translucent colour matches its opaque entry.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (const TFontColor& entry : FontColors()) {
        if (entry.rgb == rgb)
            return &entry;
    }
    return nullptr;
}

int ColorValue(const QColor& color)
{
    // An invalid colour, standing for the system's text colour, maps to SystemWindowTextValue, and
    // any valid one maps to 0xRRGGBB; maroon, for example, gives 0x800000.
    return color.isValid() ? static_cast<int>(color.rgb() & 0xFFFFFF) : SystemWindowTextValue;
}

QColor ColorFromValue(int value)
{
    // Any negative value reads back as an invalid QColor, that is, the system's text colour.
    return value < 0 ? QColor() : QColor::fromRgb(static_cast<QRgb>(value) & 0xFFFFFF);
}
