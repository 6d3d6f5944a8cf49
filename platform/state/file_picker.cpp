/*
 * Turns a pick into described files. Paths come from a queue of prepared answers or, when that is
 * empty, from a file dialog over the root navigator's window. Both kinds pass through describe(),
 * so a prepared path is checked and opened just like a chosen one. An empty optional means a
 * cancel at every step, while an unusable file throws out of the awaited task.
 */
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
std::deque<std::optional<QStringList>>& answers() {
  static std::deque<std::optional<QStringList>> queue;
  return queue;
}

QCoro::Task<std::optional<QStringList>> askUser(FilePickOptions options, bool several) {
  Navigator* root = Navigator::root();
  QPointer<QFileDialog> dialog = new QFileDialog(root ? root->window() : nullptr, options.title);
  dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  if (!options.nameFilter.isEmpty()) {
    dialog->setNameFilter(options.nameFilter);
  }
  // Returns at once instead of running a nested event loop; the coroutine sleeps until the dialog
  // finishes.
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
  std::optional<QStringList> chosen;
  // Null when the dialog was destroyed during the wait, say with its parent window; nothing is
  // chosen then.
  if (dialog) {
    const QStringList files = dialog->selectedFiles();
    if (result == QDialog::Accepted && !files.isEmpty()) {
      chosen = files;
    }
    dialog->deleteLater();
  }
  co_return chosen;
}

QCoro::Task<std::optional<QStringList>> nextPaths(FilePickOptions options, bool several) {
  if (!answers().empty()) {
    std::optional<QStringList> answer = answers().front();
    // Each answer serves one pick, and a cancel uses up its place in the queue too.
    answers().pop_front();
    // An empty list becomes a cancel, so callers may take first() of any list they get.
    co_return answer && !answer->isEmpty() ? answer : std::nullopt;
  }
  co_return co_await askUser(std::move(options), several);
}

}  // namespace

QCoro::Task<std::optional<PickedFile>> FilePicker::pickFile(FilePickOptions options) {
  // Read before the options are moved away.
  const bool withReadStream = options.withReadStream;
  const std::optional<QStringList> paths = co_await nextPaths(std::move(options), false);
  if (!paths) {
    co_return std::nullopt;
  }
  co_return describe(paths->first(), withReadStream);
}

QCoro::Task<std::optional<QList<PickedFile>>> FilePicker::pickFiles(FilePickOptions options) {
  const bool withReadStream = options.withReadStream;
  const std::optional<QStringList> paths = co_await nextPaths(std::move(options), true);
  if (!paths) {
    co_return std::nullopt;
  }
  QList<PickedFile> files;
  for (const QString& path : *paths) {
    // One unusable file throws and ends the whole pick; the descriptions gathered so far go with
    // the list.
    files.append(describe(path, withReadStream));
  }
  co_return files;
}

PickedFile FilePicker::describe(const QString& path, bool withReadStream) {
  const QFileInfo info(path);
  // Refuses folders as well as missing paths. The message carries the bare name: "/data/in/a.txt"
  // is reported as "a.txt".
  if (!info.isFile()) {
    throw std::runtime_error(
        QStringLiteral("The file \"%1\" cannot be found").arg(info.fileName()).toStdString());
  }
  PickedFile picked;
  picked.name = info.fileName();
  picked.path = info.absoluteFilePath();
  picked.size = info.size();
  if (withReadStream) {
    // Shared ownership keeps the file open until its last holder lets go, when QFile closes it.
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
  answers().push_back(QStringList{path});
}

void FilePicker::answerNextMany(const QStringList& paths) {
  // An empty list is queued as it is and counts as a cancel when its turn comes.
  answers().push_back(paths);
}

void FilePicker::cancelNext() {
  answers().push_back(std::nullopt);
}

void FilePicker::clearAnswers() {
  // Answers left in the queue would otherwise be taken by later picks.
  answers().clear();
}

int FilePicker::pendingAnswers() {
  return static_cast<int>(answers().size());
}
