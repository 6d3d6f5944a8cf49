#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QString>
#include <memory>

#include "control/request_result.h"

class Crud;

// The request of the doctor insert form. Holds the registered Crud; a plain
// object of its controller.
class SurveyInsertData {
 public:
  SurveyInsertData();

  // Posts the new doctor to /API/survey/surveyinsert.php with the company's
  // database: the answer object whatever its status, or the failure kind.
  QCoro::Task<RequestResult<QJsonObject>> postData(const QString& drname,
                                                   const QString& clas,
                                                   const QString& speciality,
                                                   const QString& pharmacy,
                                                   const QString& region,
                                                   const QString& zone,
                                                   const QString& day,
                                                   const QString& off,
                                                   const QString& prescribed,
                                                   const QString& notes);

 private:
  std::shared_ptr<Crud> crud_;
};
