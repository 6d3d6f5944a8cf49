#pragma once

#include <QListView>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CustomTextFormField;
class FormKey;
class QCompleter;
class QLabel;
class QStackedLayout;
class QStringListModel;
class TextEditingController;
class WaitingIndicator;

// The list of region suggestions under the region field: "Do you mean?" on
// top of the names, divided by lines, in fontStyle15Bold.
class RegionSuggestionPopup : public QListView {
  Q_OBJECT

 public:
  explicit RegionSuggestionPopup(QWidget* parent = nullptr);

  QLabel* heading() const { return heading_; }
  // The field the list belongs to; the list grows away from it.
  void setAnchor(QWidget* field);
  // Each name in fontStyle15Bold with a line under it; called once the
  // completer owns the list.
  void divideRows();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();

  QLabel* heading_{};
  QPointer<QWidget> anchor_;
  int grownTo_ = -1;  // the height this popup gave itself last
};

// The region field of the doctor forms: a waiting indicator of size 20 while
// the suggestions load, then a text field that suggests the regions holding
// the typed text (letter case counts), in the answer's order, and nothing
// while it is empty. Any text is accepted.
class RegionSuggestField : public QWidget {
  Q_OBJECT

 public:
  RegionSuggestField(TextEditingController* region,
                     const QString& hint,
                     FormKey* form,
                     QWidget* parent = nullptr);

  void setLoading(bool loading);
  void setSuggestions(const QStringList& regions);

  CustomTextFormField* field() const { return field_; }
  QCompleter* completer() const { return completer_; }

 signals:
  // A suggestion was chosen and is in the field.
  void chosen(const QString& region);

 private:
  QPointer<TextEditingController> region_;
  QStackedLayout* stack_{};
  WaitingIndicator* waiting_{};
  CustomTextFormField* field_{};
  QCompleter* completer_{};
  QStringListModel* model_{};
};
