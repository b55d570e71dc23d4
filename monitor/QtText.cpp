/*
 * Converts code-point text to QString through platform::ToLf, and back through platform::ToCrLf.
 */
#include "monitor/QtText.h"

#include "platform/TextCodec.h"

namespace monitor {

QString ToQt(std::u32string_view text) {
    return QString::fromStdU32String(platform::ToLf(text));
}

std::u32string FromQt(const QString& text) {
    return platform::ToCrLf(text.toStdU32String());
}

}  // namespace monitor
