#pragma once

#include "clipboard.h"

namespace galewright {

// The system clipboard of the running application.
class QtClipboard : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace galewright
