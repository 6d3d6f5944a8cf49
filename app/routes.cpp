/*
 * Maps path strings to the screens they open. route packs one entry from a path, a builder and
 * three optional settings, and appRoutes lists the entries in a vector that MyApp::run hands to
 * the Navigator. Making the table creates no widget: each entry holds a lambda, and a screen comes
 * into being when that lambda is called. The paths are plain strings repeated at the places that
 * navigate, such as "/home" in AnalysisDetailsView and "/AnalysisDetailsView" in AnalysisByName,
 * so the compiler does not notice when one side is renamed.
 */
#include "routes.h"

#include "view/analysis/analysis_by_name.h"
#include "view/analysis/analysis_by_zone_view.h"
#include "view/analysis/analysis_details_view.h"
#include "view/analysis/dr_analysis_view.h"
#include "view/annoucements/ann_form_view.h"
#include "view/annoucements/ann_page_view.h"
#include "view/annoucements/announcement_details_page.h"
#include "view/auth/new_signup.h"
#include "view/auth/otp_view.h"
#include "view/auth/send_password_view.h"
#include "view/auth/sign_in.h"
#include "view/auth/update_info_view.h"
#include "view/dashbord/dashbord_view.h"
#include "view/dashbord/mini_dashbord_view.h"
#include "view/drug_store/check_invoice_view.h"
#include "view/drug_store/drug_store_form_view.h"
#include "view/drug_store/drug_store_home.h"
#include "view/drug_store/export_invoices_view.h"
#include "view/drug_store/invoices_view.h"
#include "view/drug_store/pharmacy_form_view.h"
#include "view/feedback/feedback_form.h"
#include "view/feedback/feedback_start.h"
#include "view/feedback/feedback_user_view.h"
#include "view/feedback/feedback_view.h"
#include "view/gallery/gallery_by_categories.h"
#include "view/gallery/gallery_insert_view.h"
#include "view/gallery/gallery_item_view.h"
#include "view/gallery/gallery_update_view.h"
#include "view/home/about_new.h"
#include "view/home/home_page.h"
#include "view/items/blank_for_image_item.h"
#include "view/items/item_details.h"
#include "view/items/items_view.h"
#include "view/msl/activity_details_view.h"
#include "view/msl/activity_form_view.h"
#include "view/msl/assessment_details_view.h"
#include "view/msl/assessment_form_view.h"
#include "view/msl/field_by_name_view.h"
#include "view/msl/field_details_view.h"
#include "view/msl/field_report_form_view.h"
#include "view/msl/msl_dashboard.h"
#include "view/msl/msl_training_form_view.h"
#include "view/msl/training_data_view.h"
#include "view/msl/view_training_details_view.h"
#include "view/msl/view_training_more_details_view.h"
#include "view/needs/needs_requset_view.h"
#include "view/note_task/notes_screen.h"
#include "view/note_task/task_and_notes_view.h"
#include "view/note_task/task_form_view.h"
#include "view/note_task/tasks_page_view.h"
#include "view/notification/notification_page.h"
#include "view/plan/my_plan_view.h"
#include "view/plan/plan_start_view2.h"
#include "view/plan/team_plan_view.h"
#include "view/report/dailyreportform.h"
#include "view/report/database_by_name_view.h"
#include "view/report/database_by_zone_view.h"
#include "view/report/database_details_view.h"
#include "view/splash/splash_screen.h"
#include "view/survey/advance_search_response_view.h"
#include "view/survey/advance_search_view.h"
#include "view/survey/quick_search_response_view.h"
#include "view/survey/surveydetails.h"
#include "view/survey/surveyeditview.h"
#include "view/survey/surveyinsertview.h"
#include "view/survey/surveyregion.h"
#include "view/survey/surveyregionadmin.h"
#include "view/survey/surveyzone.h"
#include "view/users/blank_image.h"
#include "view/users/blank_image_profile.h"
#include "view/users/edit_profile_view.h"
#include "view/users/family.h"
#include "view/users/user_info.h"
#include "view/users/users_profile.h"
#include "view/vacation/vacation_insert.h"
#include "view/vacation/vacation_view.h"

namespace {

using Build = std::function<QWidget*()>;

// The defaults serve the plain entries, which name a path and a builder. Since C++ fills arguments
// from the left, an entry that wants goesHome must also spell out the transition and the duration,
// which is why "/family" passes Transition::Default and kDefaultTransitionMs before true.
// "/profile" stops after the transition and keeps the default duration. Adding a parameter in the
// middle would shift those positional calls; an int and a bool convert into each other silently,
// so such a shift could still compile.
RouteDef route(const char* name,
               Build build,
               Transition transition = Transition::Default,
               int durationMs = kDefaultTransitionMs,
               bool goesHome = false) {
  // fromLatin1 reads one character per byte, so a path has to stay within Latin-1; the literals in
  // the table are plain ASCII. It copies the text into the QString, so the entry does not depend
  // on the pointer. build came by value and is moved on, which saves a second copy of the
  // std::function. The values are given by position and must keep the order RouteDef expects.
  return RouteDef{QString::fromLatin1(name), std::move(build), transition, durationMs, goesHome};
}

}  // namespace

// A new screen needs its header included above as well as an entry here: `new` needs the complete
// class, and the std::function turns the lambda's pointer into a QWidget*, which works only when
// the compiler can see that the class derives from QWidget. The lambdas capture nothing, so
// calling a builder twice gives two separate screens that share no state through it. None passes a
// parent, so whoever calls a builder has to give the new screen an owner.
std::vector<RouteDef> appRoutes() {
  // Position does not choose the start: "/SplashScreen" stands seventh, yet it opens first because
  // MyApp::run names it in startWith. A path need not match its class: "/table" builds NewTable,
  // "/survey" SurveyDataView and "/tasks" TasksPageView, so search for the path when tracing a
  // navigation. A closing true sets goesHome, the back rule: on "/AnalysisByZoneView" a plain back
  // leads home, while "/AnalysisByName", opened from it, leaves the flag false. Two entries leave
  // the default transition: "/profile" slides in from the right, and "/info" fades with a duration
  // of 500 instead of kDefaultTransitionMs.
  std::vector<RouteDef> routes{
      route("/SignIn", [] { return new SignIn; }),
      route("/UpdateInfoView", [] { return new UpdateInfoView; }),
      route("/TaskAndNotesView", [] { return new TaskAndNotesView; }),
      route("/tasks", [] { return new TasksPageView; }),
      route("/NotesScreen", [] { return new NotesScreen; }),
      route("/OTPView", [] { return new OTPView; }),
      route("/SplashScreen", [] { return new SplashScreen; }),
      route("/NewSignUp", [] { return new NewSignUp; }),
      route("/AnalysisByName", [] { return new AnalysisByName; }),
      route("/TaskFormView", [] { return new TaskFormView; }),
      route(
          "/family", [] { return new Family; }, Transition::Default, kDefaultTransitionMs, true),
      route(
          "/survey", [] { return new SurveyDataView; }, Transition::Default, kDefaultTransitionMs,
          true),
      route("/surveyedit", [] { return new SurveyEditView; }),
      route("/MSLTrainingFormView", [] { return new MSLTrainingFormView; }),
      route("/SendPasswordView", [] { return new SendPasswordView; }),
      route("/BlankForImageItem", [] { return new BlankForImageItem; }),
      route("/home", [] { return new HomePage; }),
      route(
          "/SurveyRegionAdminView", [] { return new SurveyRegionAdminView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/surveybyregion", [] { return new SurveyRegionView; }),
      route("/DatabaseDetailsView", [] { return new DatabaseDetailsView; }),
      route("/surveyinsertview", [] { return new SurveyInsertView; }),
      route("/table", [] { return new NewTable; }),
      route("/QuickSearchResponseView", [] { return new QuickSearchResponseView; }),
      route(
          "/profile", [] { return new UsersProfile; }, Transition::SlideFromRight),
      route(
          "/dailyreportform", [] { return new DailyReportForm; }, Transition::Default,
          kDefaultTransitionMs, true),
      route(
          "/gallerybycategories", [] { return new GalleryByCategories; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/galleryitem", [] { return new GalleryItemView; }),
      route("/ViewTrainingDetailsView", [] { return new ViewTrainingDetailsView; }),
      route("/TrainingDataView", [] { return new TrainingDataView; }),
      route("/DrAnalysisView", [] { return new DrAnalysisView; }),
      route("/TeamPlanView", [] { return new TeamPlanView; }),
      route("/ExportInvoicesView", [] { return new ExportInvoicesView; }),
      route("/InvoicesView", [] { return new InvoicesView; }),
      route("/MyPlanView", [] { return new MyPlanView; }),
      route(
          "/DrugStoreHome", [] { return new DrugStoreHome; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/CheckInvoiceView", [] { return new CheckInvoiceView; }),
      route("/FieldReportFormView", [] { return new FieldReportFormView; }),
      route(
          "/MSLDashboard", [] { return new MSLDashboard; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/PharmacyFormView", [] { return new PharmacyFormView; }),
      route("/FeedbackUserView", [] { return new FeedbackUserView; }),
      route(
          "/FeedbackStart", [] { return new FeedbackStart; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/AnnouncementDetailsPage", [] { return new AnnouncementDetailsPage; }),
      route("/DrugStoreFormView", [] { return new DrugStoreFormView; }),
      route("/FieldDetailsView", [] { return new FieldDetailsView; }),
      route("/FieldByNameView", [] { return new FieldByNameView; }),
      route(
          "/NotificationPage", [] { return new NotificationPage; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/AssessmentFormView", [] { return new AssessmentFormView; }),
      route("/ActivityFormView", [] { return new ActivityFormView; }),
      route("/AssessmentDetailsView", [] { return new AssessmentDetailsView; }),
      route("/ActivityDetailsView", [] { return new ActivityDetailsView; }),
      route(
          "/vacationview", [] { return new VacationView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/ViewTrainingMoreDetailsView", [] { return new ViewTrainingMoreDetailsView; }),
      route(
          "/PlanStartView2", [] { return new PlanStartView2; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/AdvanceSearchView", [] { return new AdvanceSearchView; }),
      route("/AdvanceSearchResponseView", [] { return new AdvanceSearchResponseView; }),
      route(
          "/NeedsRequsetView", [] { return new NeedsRequsetView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/blankforimage", [] { return new BlankForImage; }),
      route("/BlankForImageProfile", [] { return new BlankForImageProfile; }),
      route("/galleryinsert", [] { return new GalleryInsertView; }),
      route("/FeedbackView", [] { return new FeedbackView; }),
      route("/galleryupdate", [] { return new GalleryUpdateView; }),
      route(
          "/DashbordView", [] { return new DashbordView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/FeedbackForm", [] { return new FeedbackForm; }),
      route(
          "/items", [] { return new ItemsView; }, Transition::Default, kDefaultTransitionMs, true),
      route(
          "/AnalysisByZoneView", [] { return new AnalysisByZoneView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/vacationinsert", [] { return new VacationInsert; }),
      route(
          "/MiniDashbordView", [] { return new MiniDashbordView; }, Transition::Default,
          kDefaultTransitionMs, true),
      route("/AboutNew", [] { return new AboutNew; }),
      route("/AnnFormView", [] { return new AnnFormView; }),
      route(
          "/AnnPageView", [] { return new AnnPageView; }, Transition::Default, kDefaultTransitionMs,
          true),
      route("/DatabaseByZoneView", [] { return new DatabaseByZoneView; }),
      route("/DatabaseByNameView", [] { return new DatabaseByNameView; }),
      route("/AnalysisDetailsView", [] { return new AnalysisDetailsView; }),
      route("/ItemDetails", [] { return new ItemDetails; }),
      route("/profiledit", [] { return new EditProfileView; }),
      route(
          "/info", [] { return new UsreInfo; }, Transition::Fade, 500),
  };
  // A local returned by name is moved or built in place, so the finished table is not copied on
  // the way out. The entries themselves were copied once, from the braced list into the vector,
  // because an initializer list gives only const access; RouteDef must therefore stay copyable,
  // which rules out a move-only builder type.
  return routes;
}
