// Fonts from their descriptions: which installed face stands for a described face name, and
// the Qt font for a description sized in device pixels.
#include "gdi_qt.h"

#include "platform/winapp.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {
namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kMono = QStringLiteral("DejaVu Sans Mono");
const QString kSerif = QStringLiteral("DejaVu Serif");

bool HasFamily(const QString& family)
{
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

bool LooksMonospaced(const QString& face, BYTE pitchAndFamily)
{
    static const char* const hints[] = {"mono", "courier", "fixed", "consol", "terminal", "typewriter"};
    for (const char* hint : hints)
        if (face.contains(QLatin1String(hint), Qt::CaseInsensitive))
            return true;
    return (pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN;
}

bool LooksSerif(const QString& face, BYTE pitchAndFamily)
{
    if (face.contains(QLatin1String("sans"), Qt::CaseInsensitive))
        return false;
    static const char* const hints[] = {"serif", "times", "roman", "georgia", "garamond", "book"};
    for (const char* hint : hints)
        if (face.contains(QLatin1String(hint), Qt::CaseInsensitive))
            return true;
    return (pitchAndFamily & 0xF0) == FF_ROMAN;
}

} // namespace

QString ResolveFaceName(const char* faceName, BYTE pitchAndFamily)
{
    platform::EnsureGuiApplication();
    const QString face = QString::fromUtf8(faceName ? faceName : "");
    QString chosen = kSans;
    if (face.compare(kSans, Qt::CaseInsensitive) == 0 || face.compare(kMono, Qt::CaseInsensitive) == 0 ||
        face.compare(kSerif, Qt::CaseInsensitive) == 0)
        chosen = face;
    else if (LooksMonospaced(face, pitchAndFamily))
        chosen = kMono;
    else if (LooksSerif(face, pitchAndFamily))
        chosen = kSerif;
    return HasFamily(chosen) ? chosen : kSans;
}

QFont MakeQFont(const LOGFONT& description, int pixelHeight, int pixelWidth)
{
    QFont font(ResolveFaceName(description.lfFaceName, description.lfPitchAndFamily));
    font.setPixelSize(std::max(1, pixelHeight));
    const int weight = description.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(description.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    // Same measurements on every machine: no hinting, no kerning, no borrowed glyphs, and
    // hard-edged glyphs so that text pixels have exactly the text colour.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias |
                                                            QFont::NoFontMerging));
    if (pixelWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            // a width read from a file may be any number: widen before scaling
            font.setStretch(static_cast<int>(std::clamp<long long>(pixelWidth * 100LL / natural, 1, 4000)));
    }
    return font;
}

} // namespace platform::gdi
