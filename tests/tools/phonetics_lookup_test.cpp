#include "tools/phonetics_lookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "platform/curl/curl_http.h"
#include "platform/posix/posix_process_runner.h"
#include "platform/web_server.h"

namespace quill::tools {
namespace {

using enum DictionarySet;

/// Dictionaries whose pages all come from one function of the test.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    server.pages.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      {
        const std::lock_guard lock(m_mutex);
        m_paths.push_back(request.path);
      }
      if (page) response.set_content(page(request.path), "text/html");
    });
    server.Start();
    for (auto host : {&DictionaryHosts::chineseEnglish, &DictionaryHosts::frenchForChinese,
                      &DictionaryHosts::chineseCharacters, &DictionaryHosts::english,
                      &DictionaryHosts::french, &DictionaryHosts::german, &DictionaryHosts::japanese})
      hosts.*host = server.address();
  }

  PhoneticAnswer LookUpWord(const std::string& language, const std::string& word, DictionarySet first) {
    m_paths.clear();
    return LookUp({language, word, first, nullptr}, hosts, http);
  }

  /// What was asked for.
  std::vector<std::string> Paths() {
    const std::lock_guard lock(m_mutex);
    return m_paths;
  }

  std::function<std::string(const std::string& path)> page;
  DictionaryHosts hosts;
  test::WebServer server;
  platform::CurlHttp http;

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_paths;
};

// Who prefers Chinese gets the Chinese dictionaries first; a set that gives nothing is followed by the other.
TEST_F(Lookup, AsksTheSetsInTheUsersOrder) {
  EXPECT_EQ(FirstDictionarySet("zh-CN"), Primary);
  EXPECT_EQ(FirstDictionarySet("zh_CN.UTF-8"), Primary);
  EXPECT_EQ(FirstDictionarySet("zh-TW"), Secondary);
  EXPECT_EQ(FirstDictionarySet(""), Secondary);

  page = [](const std::string&) { return "<div class=\"phonetic\">[one]</div>"; };
  PhoneticAnswer answer = LookUpWord("English", "Word", Primary);
  EXPECT_EQ(answer.phonetic, "one");
  EXPECT_EQ(Paths(), std::vector<std::string>{"/Word"});
  answer = LookUpWord("English", "Word", Secondary);
  EXPECT_EQ(answer.phonetic, "one");
  EXPECT_EQ(answer.dictionary, FindDictionary("English", Primary));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/dicts/en/word", "/Word"}));
  ASSERT_EQ(answer.problems.size(), 1u);
  EXPECT_EQ(answer.problems[0].kind, DictionaryProblemKind::NotFound);
}

// A service is set by its address alone; what a reader is told of it never holds a password.
TEST(Dictionaries, AreSetByTheEnvironment) {
  ::setenv("QUILL_DICTIONARY_FRENCH_FOR_CHINESE_URL", "http://me:secret@mots.example:8080/zh//", 1);
  const DictionaryHosts hosts = DictionaryHostsOfEnvironment();
  ::unsetenv("QUILL_DICTIONARY_FRENCH_FOR_CHINESE_URL");
  const DictionaryRow& french = *FindDictionary("French", Primary);
  EXPECT_EQ(DictionaryAddress(french, hosts, "eau"), "http://me:secret@mots.example:8080/zh/fr/eau");
  EXPECT_EQ(DictionaryHostName(french, hosts), "mots.example:8080");
  EXPECT_EQ(DictionaryHostName(*FindDictionary("French", Secondary), hosts), "");
  EXPECT_TRUE(DictionaryHostsOfEnvironment().frenchForChinese.empty());
}

// The first set has no Japanese: nothing is asked there. Furigana come in several pieces of markup.
TEST_F(Lookup, FindsJapaneseReadings) {
  page = [](const std::string&) {
    return "<span class=\"kanji-2-up kanji\">に</span><span class=\"kanji-1-up kanji\">ほん</span>\n"
           "<span class=\"text\">日本</span>";
  };
  const PhoneticAnswer answer = LookUpWord("Japanese", "日本", Primary);
  EXPECT_EQ(answer.phonetic, "にほん");
  EXPECT_EQ(Paths(), std::vector<std::string>{"/search/日本"});
  EXPECT_TRUE(answer.problems.empty());
}

// Pages that do not fit give no garbage, and each dictionary's problem is kept for the user.
TEST_F(Lookup, SurvivesWhatServicesAnswer) {
  page = [](const std::string& path) {
    if (path == "/word") return std::string(10u << 20, 'x');
    return std::string("<span class=\"Phonitic\">/\xFF\xC3/</span>");
  };
  PhoneticAnswer answer = LookUpWord("English", "word", Secondary);
  EXPECT_EQ(answer.phonetic, "");
  EXPECT_EQ(answer.source, PhoneticSource::None);
  ASSERT_EQ(answer.problems.size(), 2u);
  EXPECT_EQ(answer.problems[0].kind, DictionaryProblemKind::NotText);
  EXPECT_EQ(answer.problems[1].kind, DictionaryProblemKind::NoAnswer);
  EXPECT_EQ(answer.problems[1].http, platform::HttpProblem::TooLarge);

  hosts.english.clear();
  hosts.chineseEnglish.clear();
  answer = LookUpWord("English", "word", Secondary);
  EXPECT_TRUE(Paths().empty());
  ASSERT_EQ(answer.problems.size(), 2u);
  EXPECT_EQ(answer.problems[0].kind, DictionaryProblemKind::NotConfigured);
  EXPECT_EQ(LookUpWord("Latin", "verbum", Primary).problems.size(), 0u);
}

/// A network in which every service is too slow.
struct SlowHttp final : platform::Http {
  std::vector<platform::HttpRequest> requests;
  Result<platform::HttpResponse, platform::HttpFailure> Send(const platform::HttpRequest& request) override {
    requests.push_back(request);
    return Failure{platform::HttpFailure{platform::HttpProblem::TimedOut, ""}};
  }
};

// Services that hang cost five seconds each and no more; a user who gives up does not wait for the next.
TEST_F(Lookup, IsNeverHeldUp) {
  SlowHttp slow;
  const PhoneticAnswer late = LookUp({"English", "word", Secondary, nullptr}, hosts, slow);
  ASSERT_EQ(slow.requests.size(), 2u);
  for (const platform::HttpRequest& request : slow.requests)
    EXPECT_EQ(request.deadline, std::chrono::seconds(5));
  ASSERT_EQ(late.problems.size(), 2u);
  EXPECT_EQ(late.problems[1].http, platform::HttpProblem::TimedOut);

  page = [this](const std::string&) {
    server.Hang();
    return std::string();
  };
  const auto isAsked = [this] { return !Paths().empty(); };
  EXPECT_TRUE(LookUp({"English", "word", Secondary, isAsked}, hosts, http).isCancelled);
  EXPECT_EQ(Paths(), std::vector<std::string>{"/dicts/en/word"});
}

// Without dictionaries the program still helps, says where it has it from, and can be told not to.
TEST_F(Lookup, FallsBackToWhatIsInstalled) {
  platform::PosixProcessRunner runner;
  const DictionaryHosts none;
  const auto find = [&](const std::string& language, const std::string& word, PhoneticLastResorts resorts) {
    return FindPhonetic({language, word, Secondary, nullptr}, none, resorts, http, runner);
  };
  for (const auto& [language, word, part] :
       {std::tuple("English", "thought", "θˈɔːt"), std::tuple("French", "bon", "bˈɔ̃"),
        std::tuple("German", "--help", "")}) {
    const PhoneticAnswer answer = find(language, word, {});
    EXPECT_EQ(answer.source, PhoneticSource::SpeechSynthesizer) << language;
    EXPECT_NE(answer.phonetic.find(part), std::string::npos) << answer.phonetic;
    EXPECT_EQ(find(language, word, {false, true}).source, PhoneticSource::None);
  }
  EXPECT_EQ(find("Chinese", "中国", {}).source, PhoneticSource::Transliteration);
  EXPECT_EQ(find("Chinese", "中国", {true, false}).source, PhoneticSource::None);

  page = [](const std::string&) { return "<div class=\"phonetic\">[dic]</div>"; };
  EXPECT_EQ(FindPhonetic({"English", "thought", Primary, nullptr}, hosts, {}, http, runner).phonetic, "dic");
}

}  // namespace
}  // namespace quill::tools
