#pragma once

// Handlers of the user, competition, product, like, order, account, message and region endpoints
// and of the web host's pages; routes.cpp lists them in its one table. Each runs under the
// server's lock.
#include <vector>

#include "tools/broker/route.h"
#include "tools/broker/route_support.h"

namespace broker {
struct DemoOrder;
struct DemoProduct;
enum class StampForm;
}  // namespace broker

namespace broker::records {

// The shape of every handler, used to declare them.
using Handler = Answer(const ReceivedRequest& request, const PathParams& params, Store& store);

// routes_users.cpp
Handler usersThirdReg;
Handler usersLogout;
Handler usersSendCode;
Handler usersSendPasswordCode;
Handler usersUpdatePasswordWithCode;
Handler usersCheck;
Handler usersRegister;
Handler usersUpdateProfile;
Handler usersShare;
Handler usersBonusTasks;
Handler usersFollowees;
Handler usersFollowers;
Handler usersFollow;
Handler usersUnfollow;
Handler usersUpdateAvatar;
Handler usersUpdatePhone;
Handler usersVerifyCode;
Handler usersSendEmail;
Handler usersUpdateEmail;
Handler usersTradeProducts;
Handler usersOrders;
Handler usersFolloweeOrders;
Handler usersDetail;
Handler usersSearch;
Handler usersById;
Handler usersUpdateSwitch;
Handler usersInvitedBonus;
Handler usersInvitee;
Handler usersMessages;
Handler identitiesCreate;

// routes_competitions.cpp
Handler tradingCompetitionsList;
Handler tradingCompetitionsShow;
Handler competitionPicturesShow;

// routes_ranks.cpp
Handler ranksProfit;
Handler ranksWin;

// routes_products.cpp
Handler productsSearch;
Handler productsHot;
Handler productsRankingList;
Handler productsCurrency;
Handler productsLikes;
Handler productsSearchHistory;
Handler productsClearSearch;
Handler productsOnline;
Handler productsHead;
Handler productsStatus;
Handler productsRecommend;
Handler productsLikedSort;
Handler subscribePricesList;
Handler subscribePricesCreateOrUpdate;
Handler likesCreate;
Handler likesDelete;

// routes_charts.cpp
Handler productsChart;
// The closing prices of the last `count` days, oldest first, as the day candles give them.
std::vector<double> dailyCloses(const Store& store, const DemoProduct& product, int count);

// routes_orders.cpp
Handler ordersFeeds;
Handler ordersList;
Handler ordersCreate;
Handler ordersActive;
Handler ordersCancel;
// One page of `orders` (in the order given) under "orders", with the paging headers, their
// times in the route's form.
Answer orderPage(const ReceivedRequest& request, const Store& store,
                 const std::vector<const DemoOrder*>& orders, StampForm stamps,
                 PageSizes sizes = PageSizes());

// routes_accounts.cpp
Handler accountsShow;
Handler accountsOnline;
Handler holdsSell;

// routes_funds.cpp
Handler depositsNew;
Handler depositsCreate;
Handler depositsList;
Handler depositsDelete;
Handler depositsDinpayOptions;
Handler gatewayPay;
Handler withdrawsNew;
Handler withdrawsCreate;
Handler withdrawsList;
Handler withdrawsDelete;
Handler accountsTransactions;

// routes_web.cpp
Handler pagesUserAgreement;
Handler pagesDisclaimer;
Handler pagesHelp;
Handler pagesAboutAccount;
Handler pagesAboutTrade;
Handler pagesAboutFund;
Handler pagesGuide;
Handler pagesProductChart;
Handler avatarsShow;

// routes_banners.cpp
Handler bannersList;
Handler bannerPicture;

// routes_messages.cpp
Handler notificationsList;
Handler messagesList;
Handler messagesSend;
Handler messagesConversation;
Handler messagesDestroyConversation;
Handler provincesList;
Handler userCtiesList;

}  // namespace broker::records
