#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writing an export file so that a failure never leaves a half-written file
// behind: the data goes to a temporary file beside the target, which replaces
// the target only once it is complete. On failure the old file is untouched
// and *error (when given) says why.

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same with the data streamed in by write, which returns false when the
// device refused it.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& device)>& write,
                         QString* error = nullptr);

// The name with the extension appended unless it already ends with it, in
// any letter case ("run1" -> "run1.csv", "run1.CSV" stays).
QString withExtension(const QString& fileName, const QString& extension);
