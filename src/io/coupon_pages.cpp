/*
 * Turns a system's lines into print pages for coupons. Each coupon takes LinesPerCoupon
 * consecutive lines, each line marks its six scores in two columns of a grid, and every marked
 * cell becomes a text placed by the print settings. BuildCouponPages first checks the requested
 * coupon range and refuses a bad one with a message. It then builds one page per coupon, holding
 * its number, its marks and a Z mark; BuildTestPage marks every cell and every Z position.
 */
#include "io/coupon_pages.h"

#include <optional>

#include "io/system_line.h"
#include "model/runtime_errors.h"
#include "model/strict_int.h"

namespace kombinator {

CouponText CouponCell(const PrintSettings& s, int row, int column, std::string text) {
    // Each block of four rows, one Position, adds the gap PYK: row 9 lies at PY1 + 9*Y1Y2 + 2*PYK,
    // and column 3 at PX1 + 3*X1X2.
    return CouponText{std::int64_t{s.PX1} + std::int64_t{column} * s.X1X2,
                      std::int64_t{s.PY1} + std::int64_t{row} * s.Y1Y2 + std::int64_t{row / 4} * s.PYK,
                      std::move(text)};
}

CouponText CouponZMark(const PrintSettings& s, int zChoice) {
    const std::int64_t column = ZColumns[static_cast<std::size_t>(zChoice)];
    // The Z mark sits PYZ below the place of row 23 with five gaps, in the column ZColumns gives
    // for the choice; zChoice must already be an index of ZColumns.
    return CouponText{std::int64_t{s.PX1} + column * s.X1X2,
                      std::int64_t{s.PY1} + std::int64_t{23} * s.Y1Y2 + std::int64_t{5} * s.PYK + s.PYZ, "$$$"};
}

CouponPages BuildCouponPages(std::span<const CanonicalLine> systemList, std::string_view fromText,
                             std::string_view toText, int zChoice, const PrintSettings& settings) {
    CouponPages result;
    fromText = TrimBlanks(fromText);
    toText = TrimBlanks(toText);
    if (fromText.empty() || toText.empty()) {
        result.message = "Nie ustalony zakres wydruku !";
        return result;
    }
    // Both ends must parse strictly as 32-bit integers. A failure gives the conversion message as
    // a runtime report, while the other refusals keep the default message kind.
    const std::optional<std::int32_t> from = ParseStrictInt(fromText);
    if (!from) {
        result.message = ConversionErrorMessage(fromText);
        result.messageKind = MessageKind::RuntimeReport;
        return result;
    }
    const std::optional<std::int32_t> to = ParseStrictInt(toText);
    if (!to) {
        result.message = ConversionErrorMessage(toText);
        result.messageKind = MessageKind::RuntimeReport;
        return result;
    }
    // Coupons are numbered from 1; a negative number names no coupon either.
    if (*from <= 0) {
        result.message = "Kupon zerowy nie istnieje !";
        return result;
    }
    if (*from > *to) {
        result.message = "Zakres dolny przewyższa zakres górny !";
        return result;
    }
    const std::int64_t n = static_cast<std::int64_t>(systemList.size());
    // to may not exceed the number of blanks that BlanksNeeded gives for the list's size.
    if (BlanksNeeded(n) < *to) {
        result.message = "Górny zakres poza dopuszczalnym limitem !";
        return result;
    }
    // An unknown Z choice falls back to the first column instead of refusing the print.
    if (zChoice < 0 || zChoice >= static_cast<int>(ZColumns.size())) zChoice = 0;

    // Lines past the end of the list are not printed, so the last coupon that holds lines may be
    // only partly filled.
    const std::size_t endLine = std::min(static_cast<std::size_t>(*to) * LinesPerCoupon, systemList.size());

    result.pages.reserve(static_cast<std::size_t>(*to - *from + 1));
    for (std::int32_t coupon = *from; coupon <= *to; ++coupon) {
        CouponPage page;
        // The coupon number comes first on each page, at x 10 and at the settings' height PNR.
        page.push_back(CouponText{10, settings.PNR, std::to_string(coupon)});
        bool grid[CouponRows][CouponColumns] = {};
        const std::size_t first = static_cast<std::size_t>(coupon - 1) * LinesPerCoupon;
        for (std::size_t slot = 0; slot < LinesPerCoupon && first + slot < endLine; ++slot) {
            const Combination line = CombinationFromCanonical(systemList[first + slot]);
            for (int p = 0; p < PositionCount; ++p) {
                const MatchScore score = line.scores[static_cast<std::size_t>(p)];
                // Position p owns rows 4p..4p+3 and the goal count picks the row; slot s puts home
                // goals in column 2s and away goals in 2s+1. For example, slot 1 with 2:0 at p = 1
                // marks grid[6][2] and grid[4][3].
                grid[4 * p + score.home][2 * slot] = true;
                grid[4 * p + score.away][2 * slot + 1] = true;
            }
        }
        // Marks are emitted in grid order, row by row, not in the order of the lines.
        for (int r = 0; r < CouponRows; ++r)
            for (int c = 0; c < CouponColumns; ++c)
                if (grid[r][c]) page.push_back(CouponCell(settings, r, c));
        page.push_back(CouponZMark(settings, zChoice));
        result.pages.push_back(std::move(page));
    }
    result.ok = true;
    return result;
}

CouponPage BuildTestPage(const PrintSettings& settings) {
    CouponPage page;
    page.push_back(CouponText{10, settings.PNR, "TEST"});
    // Every one of the CouponRows by CouponColumns cells is placed, followed by the mark for each
    // Z column.
    for (int r = 0; r < CouponRows; ++r)
        for (int c = 0; c < CouponColumns; ++c) page.push_back(CouponCell(settings, r, c));
    for (int z = 0; z < static_cast<int>(ZColumns.size()); ++z) page.push_back(CouponZMark(settings, z));
    return page;
}

}  // namespace kombinator
