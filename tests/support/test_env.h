#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testenv {

// Where tests leave files for a person to look at (pictures, logs): <build>/test-output/<sub>.
QString outputDir(const QString& sub);

// A file or folder of the project's source tree, by its path from the root.
QString sourcePath(const QString& relative);

// A fresh, empty folder that is removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace testenv
