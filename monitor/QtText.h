// The logic's text (code points, lines ending in CR LF) in Qt's widgets,
// whose lines end in LF, and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace monitor {

QString ToQt(std::u32string_view text);
std::u32string FromQt(const QString& text);

}  // namespace monitor
