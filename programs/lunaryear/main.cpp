// lunaryear: asks for a lunar year and prints it as the back page of a
// Vietnamese wall calendar does, from its Tet to the day before the next:
// its months, the solar terms that begin in it and its festivals.
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "calendar.hpp"
#include "command_line.hpp"
#include "console.hpp"
#include "day_marks.hpp"
#include "lunar.hpp"
#include "lunar_calendar.hpp"
#include "lunar_text.hpp"
#include "messages.hpp"
#include "text_width.hpp"

namespace {

// One line of the lists, built in place and written whole. The year has
// sixty-odd of them, and through printf's conversions, ten a line, they
// would cost more than the rest of the run together.
class Line {
public:
    // The parts one after the other, then spaces up to `width` columns of
    // the terminal from where they began, as printf's "%-*s" pads ASCII.
    Line& left(std::initializer_list<const char*> parts, int width) {
        const int start = length;
        for (const char* part : parts) {
            append(part);
        }
        return padFrom(start, width);
    }
    // "10/2/2024", padded in the same way.
    Line& date(const lich::CivilDate& date, int width) {
        const int start = length;
        number(date.day).append("/").number(date.month).append("/").number(date.year);
        return padFrom(start, width);
    }
    Line& append(const char* text) {
        while (*text != '\0') {
            put(*text++);
        }
        return *this;
    }
    // A number in [0, 99999], in decimal.
    Line& number(int value) {
        char digits[5];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 5);
        while (count > 0) {
            put(digits[--count]);
        }
        return *this;
    }
    // Ends the line and writes it; a failed write leaves the error flag of
    // stdout set, for finishOutput.
    void print() {
        put('\n');
        (void)std::fwrite(buffer, 1, static_cast<std::size_t>(length), stdout);
        length = 0;
    }

private:
    Line& padFrom(int start, int width) {
        const int columns =
            lich::displayWidth(std::string_view(buffer + start, static_cast<std::size_t>(length - start)));
        for (int column = columns; column < width; ++column) {
            put(' ');
        }
        return *this;
    }
    void put(char c) {
        if (length < static_cast<int>(sizeof buffer)) {
            buffer[length++] = c;
        }
    }
    // The longest line, of a festival, has 70 characters, 94 bytes in
    // Vietnamese.
    char buffer[128] = {};
    int length = 0;
};

// "  Thu Hai  19/2/2024   Vu Thuy      mung 10 thang Gieng": the weekday and
// the date of the solar day `days`, `name` in a column of `width`, and the
// lunar day and month in `calendar`.
void printMarkedDay(Line& line, const lich::LunarCalendar& calendar, int days, int width, const char* name) {
    const lich::CivilDate solar = lich::civilFromDays(days);
    const lich::LunarDate lunar = calendar.dateOf(days);
    line.append("  ")
        .left({_(lich::weekdayNames[lich::weekdayOf(solar.year, solar.month, solar.day)])}, 8)
        .append(" ")
        .date(solar, 11)
        .append(" ")
        .left({_(name)}, width)
        .append(" ")
        .append(_(lich::lunarDayWord(lunar.day)))
        .append(" ")
        .number(lunar.day)
        .append(_(" thang "))
        .append(_(lich::lunarMonthNames[lunar.month - 1]))
        .append(lunar.leap ? _(" nhuan") : "")
        .print();
}

constexpr const char* helpText =
    N_("Cach dung: lunaryear [NAM]\n"
       "           lunaryear --today\n"
       "\n"
       "In mot nam am lich nhu to lich cuoi nam: tu Tet den het ngay truoc Tet nam\n"
       "sau, cac thang (ten can chi, ngay dau thang duong lich, 29 hay 30 ngay),\n"
       "cac tiet khi va cac ngay le trong nam. Khong co doi so, chuong trinh hoi\n"
       "\"Nhap nam: \" va doc nam tu dau vao chuan.\n"
       "\n"
       "NAM: nam am lich, 1800 den 2199.\n"
       "\n"
       "Tuy chon:\n"
       "  -t, --today          nam am lich cua hom nay (theo mui gio TZ)\n"
       "  --historical[=VUNG]  am lich dung luc do, tu Tet 1813: mien Bac (north,\n"
       "                       mac dinh) hoac mien Nam (south)\n"
       "  -h, --help           in huong dan nay (tren Windows: ca /?)\n"
       "  -V, --version        in phien ban\n"
       "\n"
       "Nam co ngay ma am lich dung luc do (truoc 1968, o mien Nam truoc 1975)\n"
       "khac cach tinh hien nay co them dong \"Lich dung luc do khac vao ngay: \";\n"
       "voi --historical, nam la nam cua lich luc do, tu Tet cua no, va dong\n"
       "\"Theo cach tinh hien nay khac vao ngay: \".\n"
       "\n"
       "Trang thai thoat: 0 khi da in ket qua; 1 khi cau tra loi khong hop le,\n"
       "hoac khong doc duoc dau vao, khong ghi duoc ket qua; 2 khi sai cach dung.\n"
       "\n"
       "Vi du: lunaryear 2025\n");

constexpr lich::Option options[] = {lich::todayOption, lich::historicalOption};
constexpr lich::CommandDeclaration command{"lunaryear", options, lich::wordCounts({0, 1}), helpText};
static_assert(lich::isValidDeclaration(command));

} // namespace

int main(int argc, char** argv) {
    lich::CommandLine commandLine;
    if (const std::optional<int> status = lich::startProgram(argc, argv, command, commandLine)) {
        return *status;
    }
    lich::Answers answers(commandLine, _("Nhap nam: "), lich::TodayAnswer::lunarYear);
    if (!answers.ready()) {
        return 1;
    }
    const std::optional<int> year =
        lich::readNumber(answers.reader(), lich::firstLunarYear, lich::lastLunarYear,
                         lich::yearNotIntegerMessage, lich::lunarYearRangeMessage);
    if (!year) {
        return 1;
    }

    const lich::Reckoning reckoning = lich::reckoningOf(commandLine);
    const lich::LunarCalendar calendar{reckoning};
    if (*year < calendar.firstYear()) {
        return lich::reportError(_(lich::historicalRangeMessage));
    }
    const lich::LunarYear lunar = calendar.year(*year);
    int dayCount = 0;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        dayCount += lunar.lengthAt(index);
    }
    const int lastDay = lunar.firstDay + dayCount - 1;
    const lich::CycleName name = lich::yearName(*year);
    std::printf(_("Am lich nam %s %s (%d): tu %s den %s, %d thang, %d ngay\n"), _(lich::stemNames[name.stem]),
                _(lich::branchNames[name.branch]), *year, lich::solarDateText(lunar.firstDay).text,
                lich::solarDateText(lastDay).text, lunar.monthCount(), dayCount);

    // "  Gieng           Binh Dan   10/2/2024   29 ngay"
    Line line;
    std::printf("%s", _("Cac thang:\n"));
    int firstDay = lunar.firstDay;
    for (int index = 0; index < lunar.monthCount(); ++index) {
        const int month = lunar.monthAt(index);
        const lich::CycleName monthName = lich::monthName(*year, month);
        line.append("  ")
            .left({_(lich::lunarMonthNames[month - 1]), lunar.isLeapAt(index) ? _(" nhuan") : ""}, 15)
            .append(" ")
            .left({_(lich::stemNames[monthName.stem]), " ", _(lich::branchNames[monthName.branch])}, 10)
            .append(" ")
            .date(lich::civilFromDays(firstDay), 11)
            .append(" ")
            .number(lunar.lengthAt(index))
            .append(_(" ngay"))
            .print();
        firstDay += lunar.lengthAt(index);
    }

    // The longest term is Suong Giang, the longest festival Ngay Giai Phong
    // Mien Nam.
    const lich::DayMarks marks = lich::dayMarks(calendar, lunar.firstDay, lastDay);
    std::printf("%s", _("Tiet khi:\n"));
    for (int at = 0; at < marks.termCount; ++at) {
        printMarkedDay(line, calendar, marks.terms[at].day, 12, lich::solarTermNames[marks.terms[at].term]);
    }
    std::printf("%s", _("Ngay le:\n"));
    for (int at = 0; at < marks.festivalCount; ++at) {
        printMarkedDay(line, calendar, marks.festivals[at].day, 25, marks.festivals[at].festival->name);
    }
    if (const std::optional<lich::Reckoning> compared =
            lich::comparedCalendar(reckoning, lunar.firstDay, lastDay)) {
        lich::printDifferingDaysLine(reckoning, *compared, lunar.firstDay, lastDay, true);
    }
    return lich::finishOutput();
}
