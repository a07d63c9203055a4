// lunarevents: reads a family's list of lunar dates (death anniversaries,
// lunar birthdays) and prints the solar day of each in every year of a span,
// with the festivals and the solar terms if asked, as text or as an
// iCalendar file that phone and computer calendars import. The customs by
// which the days are found are anniversaries.hpp's; how they are written,
// occurrence_writer.hpp's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>

#include "anniversaries.hpp"
#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "event_list.hpp"
#include "file_error.hpp"
#include "file_options.hpp"
#include "icalendar.hpp"
#include "list_file.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "occurrence_writer.hpp"
#include "output_buffer.hpp"
#include "output_file.hpp"
#include "program.hpp"

namespace {

constexpr const char* usage = N_("Cach dung: lunarevents [TUY CHON] TU_NAM [DEN_NAM] [TEP]\n"
                                 "\n"
                                 "Doc danh sach su kien theo am lich (ngay gio, sinh nhat am lich) tu TEP,\n"
                                 "hoac tu dau vao chuan khi khong co TEP, va in ngay duong lich cua moi su\n"
                                 "kien trong tung nam tu 1/1 cua TU_NAM den 31/12 cua DEN_NAM (mac dinh la\n"
                                 "TU_NAM), ca hai tu 1800 den 2199. Moi dong cua danh sach: ngay (1-30) va\n"
                                 "thang am lich (1-12), cach nhau bang khoang trang hoac \"/\", roi ten su\n"
                                 "kien (UTF-8, toi da 200 byte); dong trong va dong bat dau bang \"#\" duoc\n"
                                 "bo qua. Thang nhuan viet them N sau so thang (15/2N); sau thang co the\n"
                                 "ghi nam am lich mat hay sinh (15/2/1990 hoac 15 2 1990).\n"
                                 "\n"
                                 "Su kien khong roi vao thang nhuan: ngay cua thang nhuan duoc giu vao\n"
                                 "thang thuong cung so; ngay 30 cua thang chi co 29 ngay nam do duoc tinh\n"
                                 "vao ngay 29, kem ghi chu \"- thang thieu, lam vao ngay 29\". Ten bat\n"
                                 "dau bang \"Gio\" la ngay gio: co nam mat thi bat dau tu nam sau, ghi\n"
                                 "\"(gio dau)\" nam dau, \"(gio het)\" nam thu hai; co nam sinh thi ghi\n"
                                 "tuoi.\n");
constexpr const char* exitStatus =
    N_("Trang thai thoat: 0 khi co ket qua, 1 khi danh sach hay nam khong hop le\n"
       "hoac khong doc, ghi duoc, 2 khi sai cach dung.\n");
enum ProgramOption : int {
    festivalsOption = lich::optionIds::firstOfProgram,
    termsOption,
    icsOption,
    outputOption,
    monthlyOption,
    eveOption,
    leapKeptInLeapOption,
    mourningOption,
    remindOption,
    nameOption,
};

// Gio het in the second lunar year after the death, or the third.
constexpr const char* mourningChoices[] = {"2", "3"};

// An option whose value is required, "--remind=1,3", and what follows its
// name in --help.
constexpr lich::Option valuedOption(int id, const char* longName, const char* valueName, const char* help) {
    return {.id = id,
            .longName = longName,
            .value = lich::OptionValue::required,
            .valueName = valueName,
            .help = help};
}

constexpr lich::Option options[] = {
    {.id = festivalsOption, .longName = "festivals", .help = N_("them cac ngay le")},
    {.id = termsOption, .longName = "terms", .help = N_("them 24 tiet khi")},
    {.id = monthlyOption, .longName = "monthly", .help = N_("them mung 1 va ram (15) moi thang am lich")},
    {.id = eveOption, .longName = "eve", .help = N_("them ngay tien thuong, truoc moi ngay gio mot ngay")},
    {.id = leapKeptInLeapOption,
     .longName = "leap-kept-in-leap",
     .help = N_("ngay cua thang nhuan giu vao thang nhuan nhung nam\n"
                "co thang do")},
    {.id = mourningOption,
     .longName = "gio-het",
     .value = lich::OptionValue::required,
     .choices = mourningChoices,
     .valueName = "=3",
     .help = N_("gio het vao nam thu ba sau nam mat (mac dinh: 2)")},
    {.id = icsOption, .longName = "ics", .help = N_("viet tep iCalendar (.ics) thay cho van ban")},
    valuedOption(remindOption, "remind", N_("=NGAY[,NGAY]"),
                 N_("trong tep .ics, nhac luc 9 gio, NGAY (0-30) ngay\n"
                    "truoc moi su kien (gom --ics)")),
    valuedOption(nameOption, "name", N_("=TEN"),
                 N_("ten cua lich trong tep .ics (gom --ics; mac dinh\n"
                    "\"Lich am TU_NAM-DEN_NAM\")")),
    {.id = outputOption,
     .shortName = 'o',
     .longName = "output",
     .value = lich::OptionValue::required,
     .valueName = N_(" TEP"),
     .help = N_("ghi ket qua vao TEP thay cho dau ra chuan;\n"
                "\"-o -\" la dau ra chuan")},
    lich::withHelp(lich::historicalOption, N_("dat su kien theo am lich dung luc do (truoc 1968, o\n"
                                              "mien Nam truoc 1975), tu Tet 1813: mien Bac (north,\n"
                                              "mac dinh) hoac mien Nam (south)")),
};
constexpr lich::CommandDeclaration command{
    "lunarevents",
    options,
    lich::wordCounts({1, 2, 3}),
    {usage, 21,
     N_("lunarevents 2026 2030 gio.txt\n"
        "lunarevents --ics --festivals -o gio.ics 2026 2030 gio.txt\n"
        "lunarevents --monthly --eve --remind=1 --name=\"Gio ho Nguyen\" -o gio.ics \\\n"
        "    2026 2030 gio.txt"),
     nullptr, exitStatus}};

// A whole word that is a decimal integer, one optional sign and digits; a
// number past every year is held at a value past them.
std::optional<int> yearOf(std::string_view word) {
    std::size_t at = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    if (at == word.size()) {
        return std::nullopt;
    }
    int year = 0;
    for (; at < word.size(); ++at) {
        if (word[at] < '0' || word[at] > '9') {
            return std::nullopt;
        }
        year = std::min(year * 10 + (word[at] - '0'), 100000);
    }
    return word[0] == '-' ? -year : year;
}

// The DTSTAMP of every VEVENT: SOURCE_DATE_EPOCH when it is set, so that
// the same input gives the same file, else the time of the run.
std::optional<std::int64_t> stampSeconds() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr) {
        return lich::parseSourceDateEpoch(epoch);
    }
    const std::time_t now = std::time(nullptr);
    return std::clamp(static_cast<std::int64_t>(now), std::int64_t{0}, lich::latestIcalendarSecond);
}

// A word too many, found once the words are read as years.
int tooManyWords(const char* word) {
    char message[160];
    (void)std::snprintf(message, sizeof message, _("Loi: thua doi so: %s"), word);
    return lich::reportUsageError(command, message);
}

// FROM [TO] [FILE]: a second word that is a number is TO. Returns the
// exit status of a refusal.
struct Request {
    std::optional<lich::AnniversarySpan> span;
    const char* listPath; // nullptr for standard input
    int from;
    int to;
    bool icalendar;
    std::uint32_t reminderDays;
    lich::CalendarName calendarName;
};

// The options of the iCalendar file; --remind and --name ask for one.
std::optional<int> readIcalendarOptions(const lich::CommandLine& line, Request& request) {
    request.icalendar = line.has(icsOption) || line.has(remindOption) || line.has(nameOption);
    if (line.has(remindOption)) {
        const std::optional<std::uint32_t> days = lich::reminderDaysOf(line.valueOf(remindOption));
        if (!days) {
            return lich::reportUsageError(command, _(lich::reminderDaysMessage));
        }
        request.reminderDays = *days;
    }
    if (line.has(nameOption)) {
        const std::string_view name = line.valueOf(nameOption);
        if (!lich::isValidName(name)) {
            return lich::reportUsageError(command, _(lich::calendarNameMessage));
        }
        std::memcpy(request.calendarName.text, name.data(), name.size());
        request.calendarName.text[name.size()] = '\0';
    } else {
        request.calendarName = lich::defaultCalendarName(request.from, request.to);
    }
    return std::nullopt;
}
std::optional<int> readRequest(const lich::CommandLine& line, Request& request) {
    const std::optional<int> from = yearOf(line.words[0]);
    const std::optional<int> secondYear = line.wordCount > 1 ? yearOf(line.words[1]) : std::nullopt;
    request.listPath = line.wordCount == 3 ? line.words[2] : nullptr;
    if (line.wordCount > 1 && !secondYear) {
        if (line.wordCount == 3) {
            return tooManyWords(line.words[2]);
        }
        request.listPath = line.words[1];
    }
    if (!from) {
        return lich::reportError(_(lich::yearNotIntegerMessage));
    }
    request.from = *from;
    request.to = secondYear.value_or(*from);
    const lich::SpanOfYears years = lich::spanOfYears(request.from, request.to, lich::reckoningOf(line),
                                                      line.has(festivalsOption), line.has(termsOption));
    if (!years.span) {
        return lich::reportError(_(years.refusal));
    }
    request.span = years.span;
    request.span->monthly = line.has(monthlyOption);
    request.span->eves = line.has(eveOption);
    request.span->leapKeptInLeap = line.has(leapKeptInLeapOption);
    request.span->mourningYears = line.choiceOf(mourningOption, 0) + 2;
    return readIcalendarOptions(line, request);
}

// The list, checked whole before anything is written. Without a file the
// list comes from standard input, unless that is a terminal: then nobody
// is about to type one. Returns the exit status of a refusal.
std::optional<int> readEvents(const char* listPath, const lich::LunarCalendar& calendar, bool yearExpected,
                              lich::EventList& list, lich::FileIdentity& listFile) {
    lich::EventListReader reader(list, calendar);
    const lich::ListFileRead listRead = lich::readListFile(listPath, reader);
    listFile = listRead.identity;
    if (listRead.attempted && !listRead.read) {
        const bool fromStandardInput = listPath == nullptr || std::string_view(listPath) == "-";
        if (fromStandardInput) {
            return lich::reportError(_(lich::readErrorMessage));
        }
        char message[lich::maxPathBytes + 256];
        lich::formatFileError(message, sizeof message, lich::FileAccess::read, listPath, listRead.error);
        if (yearExpected) {
            // TRANSLATORS: after "Loi: khong doc duoc 2028: khong co tep nay", when a third year
            // was taken for the list's name.
            const std::size_t length = std::strlen(message);
            (void)std::snprintf(message + length, sizeof message - length, "%s",
                                _(" (sau hai nam la ten tep danh sach)"));
        }
        return lich::reportError(message);
    }
    if (reader.failed()) {
        char message[256];
        lich::formatEventListError(list, message, sizeof message);
        return lich::reportError(message);
    }
    return std::nullopt;
}

// A failure to write the file of -o, with its name and cause; standard
// output has no name.
int reportWriteError(const char* outputPath, int cause) {
    if (outputPath == nullptr) {
        return lich::reportError(_(lich::writeErrorMessage));
    }
    char message[lich::maxPathBytes + 256];
    lich::formatFileError(message, sizeof message, lich::FileAccess::write, outputPath, cause);
    return lich::reportError(message);
}

// Writes the span to standard output or to the file of -o; "-o -" is
// standard output. The list itself is never replaced.
int writeOutput(const lich::EventList& list, const lich::AnniversarySpan& span, const char* outputPath,
                const Request& request, const lich::FileIdentity& listFile, std::int64_t stamp) {
    const bool icalendar = request.icalendar;
    if (outputPath != nullptr && std::string_view(outputPath) == "-") {
        outputPath = nullptr;
    }
    if (outputPath != nullptr && lich::isSameFile(listFile, lich::identityOf(outputPath))) {
        char message[lich::maxPathBytes + 256];
        (void)std::snprintf(message, sizeof message, _("Loi: khong ghi duoc %s: do la tep danh sach"),
                            outputPath);
        return lich::reportError(message);
    }
    lich::ReplacementFile file;
    if (outputPath != nullptr && !file.open(outputPath, icalendar)) {
        return reportWriteError(outputPath, file.error());
    }
    if (outputPath == nullptr && icalendar) {
        // iCalendar's CRLF is written as it is, not as CR CR LF.
        lich::setBinaryMode(1);
    }
    lich::OutputBuffer out(outputPath != nullptr ? file.descriptor() : 1);
    lich::OccurrenceWriter writer(
        out, icalendar ? lich::OccurrenceFormat::icalendar : lich::OccurrenceFormat::text,
        {lich::suiteVersion(), stamp, request.calendarName.text, request.reminderDays}, list);
    writer.begin();
    lich::writeAnniversaries(list, span, writer);
    writer.end();
    if (!out.flush()) {
        file.abandon();
        return reportWriteError(outputPath, out.error());
    }
    // A failed commit removes the temporary file itself.
    if (outputPath != nullptr && !file.commit()) {
        return reportWriteError(outputPath, file.error());
    }
    return 0;
}

// The request, the list and the output, after the opening.
int listEvents(const lich::CommandLine& line) {
    Request request{};
    if (const std::optional<int> status = readRequest(line, request)) {
        return *status;
    }
    const std::optional<std::int64_t> stamp =
        request.icalendar ? stampSeconds() : std::optional<std::int64_t>(0);
    if (!stamp) {
        return lich::reportError(_("Loi: SOURCE_DATE_EPOCH phai la so giay tu 1/1/1970, den nam 9999"));
    }
    lich::EventList list;
    lich::FileIdentity listFile;
    const bool thirdYear = line.wordCount == 3 && yearOf(line.words[2]).has_value();
    if (const std::optional<int> status =
            readEvents(request.listPath, request.span->calendar, thirdYear, list, listFile)) {
        return *status;
    }
    if (list.count == 0 && !request.span->festivals && !request.span->terms && !request.span->monthly) {
        return lich::reportError(_(lich::noEventsMessage));
    }
    return writeOutput(list, *request.span, line.valueOf(outputOption), request, listFile, *stamp);
}

} // namespace

int main(int argc, char** argv) {
    return lich::runProgram<command>(argc, argv, listEvents);
}
