#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>
#include <QString>

#include "state/controller.h"

// The items of one gallery category ("/galleryitem", arguments
// {categories}), loaded once when it starts, with Open for everybody and
// Update and Delete for MSL staff and managers (the backend checks the
// rights). Registered by its screen and removed with its route. UI thread
// only.
class GalleryItemCon : public Controller {
  Q_OBJECT

 public:
  // Reads the category and loads.
  void onInit() override;

  // Appends the item rows of a "success" answer; anything else adds none.
  QCoro::Task<> getDataItem();
  // Hands the address to the desktop's handler; "No Internet" when none takes it.
  void openFile(const QString& url);
  // Opens the document of the item at `row`.
  void openDocument(int row);
  // Opens the update form of the item at `row`.
  void openUpdate(int row);
  // Asks whether to delete the item at `row`: "Yes" replaces every route with
  // "/home" (given {id, file, image}) and then deletes it; "No" sends nothing.
  void confirmDelete(int row);
  // Deletes the item; the success dialog shows over whatever is on screen
  // then, as long as the session lasts.
  static QCoro::Task<> deleteFunction(QString id, QString file, QString image);

  QString category;
  QList<QJsonObject> items;
  bool isLoading = false;
};
