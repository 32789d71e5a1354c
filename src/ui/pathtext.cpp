#include "pathtext.h"

#include <QByteArray>
#include <QFile>

namespace galewright {

QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace galewright
