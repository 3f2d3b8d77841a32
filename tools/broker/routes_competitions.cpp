// The trading competitions: the list, one competition with its ranking, and their pictures.
// Public routes: no token is asked for.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tools/broker/avatar_image.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// Turns the store's competition records into JSON for the list and the single view, and serves the
// picture each one links to. Both views go through competitionJson, which adds the ranking entrant
// by entrant and fills picture addresses into the summary. The path built here must stay in the
// form competitionPicturesShow parses, the id followed by ".png", or the links in the JSON stop
// resolving.
std::string picturePath(const DemoCompetition& competition) {
  return "/competitions/" + std::to_string(competition.id) + ".png";
}

// The summary with its "{picture}" mark replaced by the picture's address.
std::string summaryText(const Store& store, const DemoCompetition& competition) {
  static constexpr std::string_view kMark = "{picture}";
  std::string text = competition.summary;
  const std::string address = store.absoluteUrl(picturePath(competition));
  // The search resumes behind the inserted address, so each mark is replaced once and the loop
  // ends even if an address were to contain the mark itself.
  for (auto at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at))
    text.replace(at, kMark.size(), address), at += address.size();
  return text;
}

// One ranked user as the app reads him: the rate and who he is, with the picture the broker
// draws for him where his record names none.
boost::json::object entrantJson(const Store& store, const DemoEntrant& entrant) {
  const boost::json::object known = userJsonById(store, entrant.user_id, std::nullopt);
  boost::json::object user{{"id", entrant.user_id}};
  // A user without a known name is sent without the field instead of with an empty one.
  if (const auto* name = known.if_contains("name")) user["name"] = *name;
  const auto* avatar = known.if_contains("avatar_url");
  // A missing, null, non-text or empty avatar all lead to the drawn picture, for instance
  // "/avatars/7.png" for user 7.
  user["avatar_url"] = avatar && avatar->is_string() && !avatar->as_string().empty()
                           ? *avatar
                           : boost::json::value(store.absoluteUrl(
                                 "/avatars/" + std::to_string(entrant.user_id) + ".png"));
  boost::json::object json{{"user", std::move(user)}};
  // Without a rate the field is left out, so a missing rate cannot be taken for a rate of zero.
  if (entrant.profit_rate) json["profit_rate"] = *entrant.profit_rate;
  return json;
}

boost::json::object competitionJson(const Store& store, const DemoCompetition& competition) {
  boost::json::object json{{"id", competition.id},
                           {"title", competition.title},
                           {"begin_dt", competition.begin_dt},
                           {"end_dt", competition.end_dt},
                           {"state", competition.state},
                           {"image_url", store.absoluteUrl(picturePath(competition))},
                           {"summary", summaryText(store, competition)}};
  // The flag, not the vector's size, decides: a competition with a ranking but no entrants yet
  // sends an empty array, one without a ranking sends no field.
  if (competition.hasRanking) {
    boost::json::array ranking;
    for (const DemoEntrant& entrant : competition.ranking)
      ranking.push_back(entrantJson(store, entrant));
    json["trading_competition_users"] = std::move(ranking);
  }
  return json;
}

}  // namespace

// Every competition in one page when asked for (the app asks for "per_page" 1000000).
Answer tradingCompetitionsList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto& competitions = store.records.competitions;
  // The callback builds JSON only for the window asked for, from first up to but not including
  // end.
  return pagedList(
      request, "trading_competitions", competitions.size(),
      [&](PageWindow window) {
        boost::json::array page;
        for (std::size_t i = window.first; i < window.end; ++i)
          page.push_back(competitionJson(store, competitions[i]));
        return page;
      },
      PageSizes{20, 1000000});
}

Answer tradingCompetitionsShow(const ReceivedRequest&, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  // An unreadable id and an unknown one give the same 404.
  const DemoCompetition* competition = id ? store.records.findCompetition(*id) : nullptr;
  if (!competition) return Answer::notFound();
  return Answer::json(
      200, boost::json::object{{"trading_competition", competitionJson(store, *competition)}});
}

Answer competitionPicturesShow(const ReceivedRequest&, const PathParams& params, Store& store) {
  const std::string& file = params.at("file");
  constexpr std::string_view kSuffix = ".png";
  // The length test refuses a bare ".png", which would leave no id to read.
  if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) return Answer::notFound();
  // For "12.png" the part before the suffix is "12", which must read as a number and belong to a
  // known competition before a picture is drawn.
  const auto id = wholeNumber(std::string_view(file).substr(0, file.size() - kSuffix.size()));
  if (!id || !store.records.findCompetition(*id)) return Answer::notFound();
  return Answer::raw(200, competitionPng(*id), "image/png");
}

}  // namespace broker::records
