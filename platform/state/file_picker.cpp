#include "file_picker.h"

#include <qcoro/qcorosignal.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <deque>
#include <stdexcept>

#include "navigator.h"

namespace {

// An empty answer is a cancel.
std::deque<std::optional<QString>>& answers() {
  static std::deque<std::optional<QString>> queue;
  return queue;
}

QCoro::Task<std::optional<QString>> askUser(QString title) {
  Navigator* root = Navigator::root();
  QPointer<QFileDialog> dialog = new QFileDialog(root ? root->window() : nullptr, title);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
  std::optional<QString> chosen;
  if (dialog) {
    const QStringList files = dialog->selectedFiles();
    if (result == QDialog::Accepted && !files.isEmpty()) {
      chosen = files.first();
    }
    dialog->deleteLater();
  }
  co_return chosen;
}

}  // namespace

QCoro::Task<std::optional<PickedFile>> FilePicker::pickFile(FilePickOptions options) {
  std::optional<QString> path;
  if (!answers().empty()) {
    path = answers().front();
    answers().pop_front();
  } else {
    path = co_await askUser(options.title);
  }
  if (!path) {
    co_return std::nullopt;
  }
  co_return describe(*path, options.withReadStream);
}

PickedFile FilePicker::describe(const QString& path, bool withReadStream) {
  const QFileInfo info(path);
  if (!info.isFile()) {
    throw std::runtime_error(
        QStringLiteral("The file \"%1\" cannot be found").arg(info.fileName()).toStdString());
  }
  PickedFile picked;
  picked.name = info.fileName();
  picked.path = info.absoluteFilePath();
  picked.size = info.size();
  if (withReadStream) {
    auto file = std::make_shared<QFile>(picked.path);
    if (!file->open(QIODevice::ReadOnly)) {
      throw std::runtime_error(
          QStringLiteral("The file \"%1\" cannot be read").arg(picked.name).toStdString());
    }
    // The size of what was opened, should the file have changed since.
    picked.size = file->size();
    picked.readStream = std::move(file);
  }
  return picked;
}

void FilePicker::answerNext(const QString& path) {
  answers().push_back(path);
}

void FilePicker::cancelNext() {
  answers().push_back(std::nullopt);
}

void FilePicker::clearAnswers() {
  answers().clear();
}

int FilePicker::pendingAnswers() {
  return static_cast<int>(answers().size());
}
