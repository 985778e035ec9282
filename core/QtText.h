#pragma once
// Between the program's UTF-8 texts and Qt's strings, for the parts that use Qt. Include it
// only where Qt is linked: the rest of the core needs no Qt.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace tarvik {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace tarvik
