#pragma once
// What the screen shows numbers with: the decimal separator of the user's
// locale (files always use ".").

#include <QLocale>
#include <QString>

namespace sondrix {

// The locale's decimal separator when it is one ASCII character, else ".".
inline char DisplayDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

} // namespace sondrix
