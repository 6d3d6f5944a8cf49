#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class CustomDropMenu;
class DailyReporFormtCon;
class QVBoxLayout;

// One "Response for <item>" choice per chosen item, in item order. sync()
// follows the controller's item and response lists: a position whose item is
// unchanged keeps its widgets (and the focus), so only new or renamed
// positions are built. Keeps its controller alive.
class ResponseBlocks : public QWidget {
  Q_OBJECT

 public:
  explicit ResponseBlocks(std::shared_ptr<DailyReporFormtCon> controller,
                          QWidget* parent = nullptr);

  void sync();

  int count() const { return static_cast<int>(blocks_.size()); }
  CustomDropMenu* menuAt(int position) const { return blocks_[position].menu; }

 private:
  struct Block {
    QString item;
    QWidget* holder = nullptr;
    CustomDropMenu* menu = nullptr;
  };
  Block build(int position, const QString& item);

  std::shared_ptr<DailyReporFormtCon> controller_;
  QVBoxLayout* layout_{};
  std::vector<Block> blocks_;
};
