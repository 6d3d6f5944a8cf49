#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "control/drug_store/invoice_workbook.h"
#include "control/form_encoder.h"
#include "state/controller.h"
#include "widgets/text_editing_controller.h"

// The invoice export ("/ExportInvoicesView"): a date range and optional
// zones, regions and items; the matching item lines (or their totals per
// item) from the backend, written as a workbook into the application's own
// folder for outgoing files and opened. Registered by its screen and removed
// with its route; its coroutines keep it alive until they end and write or
// open a workbook, or show a snackbar, only while it is live. UI thread only.
class ExportCon : public Controller {
  Q_OBJECT

 public:
  // Reads the user's zone and rule and makes the zone choices.
  void onInit() override;

  // A picked range: the date text "<start> To <end>" and both days.
  void setRange(const QString& start, const QString& end);
  // The choices, in the order they were made.
  void chooseZones(const QStringList& zones);
  void chooseRegions(const QStringList& regions);
  void chooseItems(const QStringList& items);

  // The region and item choices, asked afresh, whose text holds `filter`
  // (case-sensitively): maps {"region", "zone"} and {"items"}, an absent
  // value as "No Info". Any failure gives none.
  QCoro::Task<QList<QVariantMap>> getRegionData(QString filter);
  QCoro::Task<QList<QVariantMap>> getItemsData(QString filter);

  // The request's fields in order, and the rows it gives. Throws
  // RequestError "Error: ..." when the request fails or is refused.
  FormFields exportFields() const;
  QCoro::Task<ExportRows> fetchInvoicesByDate();
  // The export: the rows, the workbook, then the progress at 100; any
  // failure shows "No invoices found for the selected criteria." and puts
  // the progress back to 0.
  QCoro::Task<> generateExcelFromApi();
  // Writes "Invoices_<n>.xlsx" (n from 0 to 9999) in the outgoing folder and
  // opens it. Throws RequestError when it cannot be written or opened.
  void createExcel(const ExportRows& rows);
  // "Export": without a range the snackbar "Please select a date range",
  // otherwise the export.
  QCoro::Task<> pressExport();

  // The transfer moves the progress up to this; 100 only once the workbook is there.
  static constexpr double kTransferShare = 99.0;

  QString startDate;
  QString endDate;
  TextEditingController dateController;
  TextEditingController zonesController;
  TextEditingController regionsController;
  TextEditingController itemsController;
  QString userZone;
  QString userRule;
  QStringList userZoneList;
  QStringList chosenZones;
  QStringList chosenRegions;
  QStringList chosenItems;
  Rx<bool> summary{false};
  Rx<double> progress{0.0};
  // The workbook written last, empty until one is.
  QString lastWorkbook;

 private:
  QCoro::Task<QList<QVariantMap>> choices(QString endpoint,
                                          FormFields fields,
                                          QString filter,
                                          bool regions);
};
