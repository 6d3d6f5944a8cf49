#include "control/gallery/gallery_rows.h"

#include <functional>
#include <optional>
#include <utility>

#include "control/crud_rows.h"
#include "control/crud_transport.h"
#include "control/crud_update.h"
#include "control/json_view.h"
#include "control/text_of.h"
#include "state/controller.h"

namespace {

// A gallery list post's answer as read off the UI thread.
struct GalleryAnswer {
  bool success = false;
  QString notAList;  // why a "success" answer's `data` cannot be read
  QList<QJsonObject> rows;
};

GalleryAnswer galleryAnswerOf(const JsonView& answer) {
  GalleryAnswer read;
  read.success = isSuccess(answer);
  if (!read.success) {
    return read;
  }
  const JsonView data = answer[QLatin1String("data")];
  if (!data.isArray()) {
    read.notAList = QStringLiteral("Expected list but got ") + jsonKindName(data);
    return read;
  }
  // Row by row, on several threads: the answer made one JSON object whole took a quarter of
  // a second at 20,000 items.
  read.rows = mapObjectRows<QJsonObject>(
      data.toArray(), [](const JsonObjectView& row) { return row.toJsonObject(); });
  return read;
}

}  // namespace

QCoro::Task<QList<QJsonObject>> galleryRows(const Controller& owner,
                                            QString endpoint,
                                            FormFields fields) {
  const std::function<GalleryAnswer(const JsonView&)> read = &galleryAnswerOf;
  QCoro::Task<std::optional<GalleryAnswer>> posting =
      CrudUpdate(owner).postDataBuilt<GalleryAnswer>(endpoint, fields, read);
  std::optional<GalleryAnswer> answer = co_await std::move(posting);
  if (!answer || !answer->success) {
    co_return QList<QJsonObject>();
  }
  if (!answer->notAList.isEmpty()) {
    // Said like any unreadable answer, while its screen is there to say it.
    if (owner.isLive()) {
      unreadableAnswer(endpoint, answer->notAList);
      CrudUpdate::showFailure(StatusRequest::unknownError);
    }
    co_return QList<QJsonObject>();
  }
  co_return std::move(answer->rows);
}

QString galleryText(const QJsonObject& row, const char* key) {
  const QJsonValue value = row.value(QLatin1String(key));
  return value.isUndefined() || value.isNull() ? QString() : textOf(value);
}
