#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

class QVMarketDetialActivityView;
class QVMatchSummaryView;
struct QVTradingCompetitionModel;

// One competition (setMatchID before it loads): its ranking, or, while nobody ranks, its
// summary (QVMatchSummaryView). A loading cover hides both until the first answer; every
// pull-down loads again (only the latest answer applies) and a failure only ends the pull and
// the cover. Without a competition id nothing is asked for. The title becomes the competition's.
// A ranking row opens that user's master detail page ("QVSuperDetailViewController" of the
// screen table, with the user id as decimal text and the name as title).
class QVMatchRankingViewController : public QVViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  QVMatchRankingViewController();
  ~QVMatchRankingViewController() override;

  const std::optional<qint64>& matchID() const { return matchID_; }
  void setMatchID(std::optional<qint64> matchID) { matchID_ = matchID; }

  void loadData();

  const std::shared_ptr<QVTradingCompetitionModel>& tradingCompetitionInfo() const {
    return tradingCompetitionInfo_;
  }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<QVMatchSummaryView> summaryView() const { return summaryView_.lock(); }
  std::shared_ptr<QVMarketDetialActivityView> activityView() const { return activityView_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Competition };

  void showCompetition(std::shared_ptr<QVTradingCompetitionModel> model);
  void loadEnded();
  int rankedCount() const;

  QVScreenKit kit_{this};
  std::optional<qint64> matchID_;
  std::shared_ptr<QVTradingCompetitionModel> tradingCompetitionInfo_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<QVMatchSummaryView> summaryView_;
  std::weak_ptr<QVMarketDetialActivityView> activityView_;
};
