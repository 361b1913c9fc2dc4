/*
 * Turns text into a fixed-width form and back by flipping one bit per character; an end marker and
 * filler make up missing width, and the reverse cuts at that marker.
 */
#include "platform/appsystem/Scramble.h"

#include "platform/db/Clock.h"

#include <QRandomGenerator>

namespace appsystem {

namespace {
// The same XOR undoes itself: 'A' (65) becomes 193, and 193 becomes 65 again.
QChar flip(QChar c) { return QChar(static_cast<char16_t>((c.unicode() & 0xFF) ^ ScrambleKey)); }
} // namespace

QString ScrambleText(const QString& text, int length) {
    if (length < 0)
        length = 0;
    QString out = text.left(length);
    for (QChar& c : out)
        c = flip(c);
    // Text that fills the whole length gets neither marker nor filler.
    if (out.size() < length)
        out += QChar(kScrambleEndMarker);
    if (out.size() < length) {
        const QTime t = db::clock::now().time();
        QRandomGenerator random(static_cast<quint32>(t.msecsSinceStartOfDay() / 1000));
        // Filler codes run from 40 to 114, so none can equal the marker, 165.
        while (out.size() < length)
            out += QChar(static_cast<char16_t>(40 + static_cast<int>(random.generateDouble() * 75)));
    }
    return out;
}

QString UnscrambleText(const QString& text) {
    QString out = text;
    // Searched before flipping, since flipping would turn the marker into another character.
    const int marker = out.indexOf(QChar(kScrambleEndMarker));
    if (marker >= 0)
        out.truncate(marker);
    for (QChar& c : out)
        c = flip(c);
    return out;
}

} // namespace appsystem
