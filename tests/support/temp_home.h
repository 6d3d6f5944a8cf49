#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// A temporary home folder for one test: HOME and the XDG folders point into
// it while the object lives, so preferences and record-store files of the test
// never touch the user's own.
class TempHome {
 public:
  TempHome() {
    remember("HOME");
    remember("XDG_DATA_HOME");
    remember("XDG_CONFIG_HOME");
    remember("XDG_DOCUMENTS_DIR");
    remember("XDG_CACHE_HOME");
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_DATA_HOME", (dir_.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + "/.config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (dir_.path() + "/Documents").toUtf8());
    qputenv("XDG_CACHE_HOME", (dir_.path() + "/.cache").toUtf8());
  }
  ~TempHome() {
    for (int i = 0; i < count_; ++i) {
      if (saved_[i].set) {
        qputenv(saved_[i].name, saved_[i].value);
      } else {
        qunsetenv(saved_[i].name);
      }
    }
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  QString path() const { return dir_.path(); }

 private:
  struct Saved {
    const char* name = nullptr;
    QByteArray value;
    bool set = false;
  };
  void remember(const char* name) {
    saved_[count_++] = {name, qgetenv(name), qEnvironmentVariableIsSet(name)};
  }

  QTemporaryDir dir_;
  Saved saved_[5];
  int count_ = 0;
};
