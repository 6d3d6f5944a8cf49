// bench_invoice_filter: the invoice list's local filter (InvoicesCon::filterInvoices) over 5,000
// loaded invoices, one keystroke at a time, for each filter kind, against a bare loop that makes
// the same comparisons on the same texts in the same run. Goal: the median keystroke of each
// kind within two times of the loop's. Prints the medians and the ratios with PASS or FAIL;
// exits 1 when a goal fails.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "../goal_line.h"
#include "control/drug_store/invoices_con.h"

namespace {

constexpr int kInvoices = 5000;
constexpr int kRuns = 15;
constexpr double kGoalRatio = 2.0;

// Invoices as the list loads them: Latin pharmacy names, one to three drug-store entries.
QList<InvoicesModel> makeInvoices(int count) {
  const QStringList pharmacies{"Al-Shifa Pharmacy", "Misan Pharmacy",   "Al-Amal Pharmacy",
                               "Dijla Pharmacy",    "Al-Noor Pharmacy", "Babil Pharmacy"};
  const QStringList stores{"Shatt Al-Arab Drug Store", "Al-Rafidain Drug Store",
                           "Al-Faw Medical Store", "Basra Central Drug Store"};
  QList<InvoicesModel> invoices;
  invoices.reserve(count);
  for (int i = 0; i < count; ++i) {
    InvoicesModel invoice;
    invoice.invoiceId = 100 + i;
    invoice.invoicePharmacy =
        pharmacies[i % pharmacies.size()] + QStringLiteral(" ") + QString::number(i % 97);
    QStringList entries;
    for (int s = 0; s <= i % 3; ++s) {
      entries << stores[(i + s) % stores.size()] + QLatin1Char('-') + QString::number(1000 + i + s);
    }
    invoice.invoiceDrugstoreName = entries.join(QStringLiteral(", "));
    invoice.invoiceApprove1 = QStringLiteral("Pending");
    invoice.invoiceApprove2 = QStringLiteral("Pending");
    invoices.append(invoice);
  }
  return invoices;
}

using bench::median;

struct FilterKind {
  QString kind;
  QStringList keystrokes;
};

// The screen's way: every keystroke filters the controller's loaded invoices.
double throughTheController(InvoicesCon& controller, const FilterKind& kind, qsizetype& shown) {
  QElapsedTimer clock;
  clock.start();
  for (const QString& text : kind.keystrokes) {
    controller.filterInvoices(text, kind.kind);
  }
  shown = controller.shownCount();
  return clock.nsecsElapsed() / 1e6 / kind.keystrokes.size();
}

// The bare loop: the same comparison on each invoice's text, the positions kept.
double inABareLoop(const QList<qint64>& ids,
                   const QStringList& stores,
                   const QStringList& pharmacies,
                   const FilterKind& kind,
                   qsizetype& shown) {
  QElapsedTimer clock;
  clock.start();
  std::vector<int> found;
  for (const QString& text : kind.keystrokes) {
    found.clear();
    if (kind.kind == QLatin1String("ID")) {
      for (int i = 0; i < ids.size(); ++i) {
        if (QString::number(ids[i]).contains(text)) {
          found.push_back(i);
        }
      }
    } else if (kind.kind == QLatin1String("Invoice No.")) {
      for (int i = 0; i < stores.size(); ++i) {
        if (stores[i].contains(text)) {
          found.push_back(i);
        }
      }
    } else {
      const QString wanted = text.toLower();
      for (int i = 0; i < pharmacies.size(); ++i) {
        if (pharmacies[i].toLower().contains(wanted)) {
          found.push_back(i);
        }
      }
    }
  }
  shown = static_cast<qsizetype>(found.size());
  return clock.nsecsElapsed() / 1e6 / kind.keystrokes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  auto controller = std::make_shared<InvoicesCon>();
  controller->allInvoices = makeInvoices(kInvoices);
  QList<qint64> ids;
  QStringList stores;
  QStringList pharmacies;
  for (const InvoicesModel& invoice : controller->allInvoices) {
    ids << *invoice.invoiceId;
    stores << *invoice.invoiceDrugstoreName;
    pharmacies << *invoice.invoicePharmacy;
  }
  const std::vector<FilterKind> kinds{
      {QStringLiteral("ID"), {"1", "12", "123"}},
      {QStringLiteral("Invoice No."), {"S", "Sh", "Sha", "Shatt Al-Arab Drug Store-1"}},
      {QStringLiteral("Pharmacy Name"), {"a", "al", "al-", "al-s"}},
  };
  bool passed = true;
  for (const FilterKind& kind : kinds) {
    std::vector<double> filter;
    std::vector<double> loop;
    qsizetype filterShown = 0;
    qsizetype loopShown = 0;
    for (int i = 0; i < kRuns; ++i) {
      filter.push_back(throughTheController(*controller, kind, filterShown));
      loop.push_back(inABareLoop(ids, stores, pharmacies, kind, loopShown));
    }
    if (filterShown != loopShown) {
      std::printf("%s: the two filters disagree: %lld, %lld\n", qPrintable(kind.kind),
                  static_cast<long long>(filterShown), static_cast<long long>(loopShown));
      return 1;
    }
    const double filterMs = median(filter);
    const double loopMs = median(loop);
    const double ratio = filterMs / loopMs;
    std::printf("one keystroke of the \"%s\" filter over 5,000 invoices (median of %d): %.3f ms\n",
                qPrintable(kind.kind), kRuns, filterMs);
    std::printf("a bare loop making the same comparisons: %.3f ms\n", loopMs);
    std::printf("ratio %.2f (goal <= %.1f): %s\n", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "PASS" : "FAIL");
    passed = passed && ratio <= kGoalRatio;
  }
  return passed ? 0 : 1;
}
