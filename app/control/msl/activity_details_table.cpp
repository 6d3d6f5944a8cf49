/*
 * Turns decoded activities into grid rows: the constructor takes over the list, declares the
 * columns, then adds one row of texts per activity. ActivityDetailsCon later reads these cells by
 * column name for its row actions.
 */
#include "control/msl/activity_details_table.h"

ActivityDetailsTable::ActivityDetailsTable(QList<ActivityModel> activities)
    : activities_(std::move(activities)) {
  // Columns are set before the rows are added. The false marks columns that stay hidden but can
  // still be read through cellText.
  setColumns({DataGridColumn::integer("id", "Activity ID", false),
              {"date", "Date"},
              {"type", "Type of Activity"},
              {"name", "Name of Activity"},
              {"gove", "Governorate"},
              {"location", "Location"},
              DataGridColumn::integer("rtdHelper", "rtdHelper", false),
              DataGridColumn::integer("eventHelper", "eventHelper", false),
              {"by", "Added By"},
              DataGridColumn::integer("byID", "ID", false)});
  reserveRows(static_cast<int>(activities_.size()));
  for (const ActivityModel& activity : activities_) {
    buildDataGridRow(activity);
  }
}

void ActivityDetailsTable::buildDataGridRow(const ActivityModel& activity) {
  // Cell names must match the column names above. Numbers become decimal text, so an identifier 7
  // is read back as "7".
  addRow({{"id", QString::number(activity.activityId)},
          {"date", activity.activityDate},
          {"type", activity.activityType},
          {"name", activity.activityName},
          {"gove", activity.activityGovernorate},
          {"location", activity.activityLcation},
          {"rtdHelper", QString::number(activity.rtdHelper)},
          {"eventHelper", QString::number(activity.eventHelper)},
          {"by", activity.activityBy},
          {"byID", QString::number(activity.activityById)}});
}
