#pragma once

#include <QString>

namespace galewright {

// The text clipboard the editing commands copy to and paste from. Tests
// substitute their own; the editor uses the system's (QtClipboard).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

} // namespace galewright
