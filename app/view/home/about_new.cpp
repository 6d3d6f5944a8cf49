/*
 * Builds a scrolling page of fixed texts under an app bar. The constructor fills a centred column
 * from top to bottom: two local helpers style the headings and paragraphs and keep guarded
 * pointers to them in headings_ and paragraphs_, and a table supplies the feature entries in
 * between. refresh() walks the two lists and applies the text styles again, so a label added
 * without the helpers is left out of it.
 */
#include "view/home/about_new.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/design/my_app_bar.h"
#include "view/home/centred_page.h"
#include "view/home/feature_widget.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kAboutWidth = 760;

struct Feature {
  const char* title;
  const char* text;
};

// Each entry becomes one FeatureWidget, in this order. The loop in the constructor covers the
// whole array, so a new feature needs only a new entry.
const Feature kFeatures[] = {
    {"Reporting made simple",
     "Medical representatives enter and submit complete visit reports through an intuitive "
     "interface, in a few taps after each call."},
    {"Data Analysis at Your Fingertips",
     "Analysis tools show trends, performance and the key metrics of every zone, doctor and "
     "representative."},
    {"Real-time Collaboration",
     "Plans, announcements, requests and notifications keep the whole team working towards "
     "shared goals."},
    {"Customizable Dashboards",
     "Dashboards follow the metrics and key performance indicators that matter to each role."},
    {"Secure Data Handling",
     "Sensitive healthcare data is handled securely, with privacy and confidentiality in mind."},
    {"Sync Across Devices",
     "Reports and insights go with you and stay in step on every device you sign in on."},
};

QLabel* textLabel(const QString& text, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

AboutNew::AboutNew(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("AboutNew"));
  // Made without a parent, because verticalScroll() below puts it in the scroll area, which then
  // owns it.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("aboutContent"));
  QVBoxLayout* list = centredColumn(page, {24, 16, 24, 32}, kAboutWidth, 0);
  // The labels are made children of the column, not of page, so that its width limit makes them
  // wrap.
  QWidget* column = list->parentWidget();

  auto heading = [&](const QString& text) {
    auto* label = textLabel(text, column);
    label->setObjectName(QStringLiteral("aboutHeading"));
    aboutTextStyle(18, QFont::Bold).applyTo(label);
    headings_ << label;
    list->addWidget(label);
  };
  auto paragraph = [&](const QString& text) {
    auto* label = textLabel(text, column);
    label->setObjectName(QStringLiteral("aboutParagraph"));
    aboutTextStyle(16, QFont::Normal).applyTo(label);
    paragraphs_ << label;
    list->addWidget(label);
  };
  heading(
      QStringLiteral("Unlock the power of data with Kestalon, your health reporting companion."));
  list->addSpacing(16);
  paragraph(QStringLiteral(
      "Kestalon is the reporting and data-analysis tool made for medical representatives: every "
      "visit, doctor and product in one place, from the daily report to the numbers behind it."));
  list->addSpacing(24);
  heading(QStringLiteral("Key Features:"));
  for (const Feature& feature : kFeatures) {
    list->addWidget(new FeatureWidget(QString::fromUtf8(feature.title),
                                      QString::fromUtf8(feature.text), column));
  }
  list->addSpacing(24);
  paragraph(QStringLiteral(
      "Kestalon is the solution for managing healthcare teams, analysing performance metrics and "
      "ensuring compliance, so that your team can focus on the people it serves."));
  // Takes up the height left over in a tall window, so the texts stay together at the top.
  list->addStretch(1);

  QScrollArea* scroll = verticalScroll(page, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(
      new MyAppBar(QStringLiteral("Kestalon"), true, std::nullopt, nullptr, 70, this));
  layout->addWidget(scroll, 1);
  refresh();
}

// The sizes and weights repeat those in the heading and paragraph helpers, so change both places
// together. A QPointer turns null when its label is deleted, and such entries are skipped.
void AboutNew::refresh() {
  for (const auto& label : headings_) {
    if (label) {
      aboutTextStyle(18, QFont::Bold).applyTo(label);
    }
  }
  for (const auto& label : paragraphs_) {
    if (label) {
      aboutTextStyle(16, QFont::Normal).applyTo(label);
    }
  }
}
