#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "model/class/items_model.h"
#include "state/controller.h"

// One product's details ("/ItemDetails", arguments {name, image, id}): the
// records the backend gives for `id`, each shown with the list's picture
// (`image`), which opens in full ("/BlankForImageItem"). Registered by its
// screen and removed with its route. UI thread only.
class ItemsDetailsCon : public Controller {
  Q_OBJECT

 public:
  // Reads the route arguments and loads.
  void onInit() override;

  // Loads the details; they replace the list. A failed load leaves the list
  // empty (the client shows a transport failure's snackbar) and gives false.
  QCoro::Task<bool> getData();
  // Shows the picture at `address` in full.
  void openImage(const QString& address);

  QString id;
  QString name;
  QString image;
  QList<ItemsModel> details;
  bool isLoading = true;
  Rx<QString> imageAddress;
};
