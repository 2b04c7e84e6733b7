#pragma once

#include <QString>

#include <string>
#include <string_view>

// The core's texts are UTF-8 bytes, Qt's are UTF-16: every text crosses between them
// here, and nowhere else.
namespace quorrin::gui {

inline QString FromCore(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToCore(const QString& text) { return text.toStdString(); }

} // namespace quorrin::gui
