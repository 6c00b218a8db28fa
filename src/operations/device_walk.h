#pragma once

#include <algorithm>
#include <cstdint>

#include "base/context.h"
#include "base/dialogs.h"
#include "base/progress.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/stop_request.h"
#include "buffers/image_report.h"
#include "hardware/byte_reader.h"
#include "hardware/fast_latches.h"
#include "hardware/registers.h"

namespace voltrix {

// The whole-device walk shared by read, blank check and verify: 256-byte
// pages in ascending address order, register 3 written once per 64 KB bank,
// register 1 once per page, and per byte one register-2 write and one
// two-nibble read. The caller has reset the board and enabled the chip.
//
// Pages run linearly over 0 .. ceil(length / 256) - 1, so the device address
// of every byte is its index in the walk for any length (a bank-by-page walk
// would skip part of each lower bank for lengths above 64 KB that are not a
// multiple of 64 KB), and the walk never passes the device's own size.
//
// In fast mode the same registers are loaded in the fewest accesses (each
// only when it changes) and every read waits out the slowest catalog
// part's access time after its address.
class DeviceWalk {
  public:
    DeviceWalk(Context& ctx, Dialogs& dialogs, Registers& regs, ByteReader& reader,
               FastLatches& fast)
        : ctx_(ctx), dialogs_(dialogs), regs_(regs), reader_(reader), fast_(&fast) {}
    // A walk that only ever takes the exact sequences.
    DeviceWalk(Context& ctx, Dialogs& dialogs, Registers& regs, ByteReader& reader)
        : ctx_(ctx), dialogs_(dialogs), regs_(regs), reader_(reader), fast_(nullptr) {}

    // The fast sequences for the walks that follow, or the exact ones.
    void UseFast(bool fast) { useFast_ = fast && fast_ != nullptr; }
    // tACC of the slowest part (the NMOS 2732).
    static constexpr std::uint64_t kAccessNs = 450;

    // The bytes a walk over CodeLength covers: never more than the device holds.
    std::int32_t CodeWalkLength() const {
        return voltrix::CodeWalkLength(ctx_.buffers, ctx_.selection);
    }
    // The same rounded up to whole 256-byte pages, as a read walks them.
    std::int32_t CodePagesLength() const {
        return voltrix::CodePagesLength(ctx_.buffers, ctx_.selection);
    }

    // Progress value 0 of length div 256.
    void Prepare(std::int32_t length) { ctx_.progress.Begin(length / 256); }
    // The command range's bounds within a walk over length bytes, and the
    // progress for them.
    std::int32_t RangeBegin() const { return ctx_.selection.Range.Begin(); }
    std::int32_t RangeEnd(std::int32_t length) const { return ctx_.selection.Range.End(length); }

    // Calls visit(address, byte) for addresses 0 .. length - 1 and no
    // further (a last partial page is walked only as far as length); stops
    // as soon as visit returns false or a stop is requested (checked before
    // every byte, one atomic load). The progress steps once a page. Returns
    // true when the walk reached its end.
    template <typename Visit>
    bool Run(std::int32_t length, Visit&& visit) {
        return RunRange(0, length, visit);
    }

    // The same over addresses start .. end - 1; a start inside a page
    // walks that page from start on.
    template <typename Visit>
    bool RunRange(std::int32_t start, std::int32_t end, Visit&& visit) {
        if (useFast_)
            return RunFast(start, end, visit);
        BoardRegisters& board = regs_.board;
        const std::int32_t pages = (end + 255) / 256;
        for (std::int32_t page = start / 256; page < pages; ++page) {
            const std::int32_t high = page / 256;
            const std::int32_t mid = page % 256;
            if (mid == 0 || page == start / 256) {
                board.AddressHigh = high;
                board.Reg3Value = BankRegister(high);
                regs_.SetReg3();
            }
            board.AddressMid = mid;
            board.Reg1Value = PageRegister(mid);
            regs_.SetReg1();
            ctx_.progress.Step();
            dialogs_.Refresh();
            const std::int32_t base = page * 256;
            const std::int32_t last = std::min<std::int32_t>(256, end - base);
            for (std::int32_t low = std::max(0, start - base); low < last; ++low) {
                if (StopRequested())
                    return false;
                board.Reg2Value = static_cast<std::int16_t>(low);
                regs_.SetReg2();
                reader_.GetNibbles();
                if (!visit(base + low, board.DataByte))
                    return false;
            }
        }
        return true;
    }

  private:
    // Register 3 for a 64 KB bank (its upper four bits kept) and register 1
    // for a 256-byte page, as SETADR composes them.
    std::int16_t BankRegister(std::int32_t high) const {
        return static_cast<std::int16_t>(
            ctx_.selection.HighAddressMap[static_cast<std::size_t>(high)] |
            (regs_.board.Reg3Value & 0xF0) | ctx_.selection.Reg3ExtraBits);
    }
    std::int16_t PageRegister(std::int32_t mid) const {
        return static_cast<std::int16_t>(
            ctx_.selection.MidAddressMap[static_cast<std::size_t>(mid)] |
            ctx_.selection.Reg1ExtraBits);
    }

    template <typename Visit>
    bool RunFast(std::int32_t start, std::int32_t length, Visit& visit) {
        BoardRegisters& board = regs_.board;
        fast_->Forget();
        const std::int32_t pages = (length + 255) / 256;
        for (std::int32_t page = start / 256; page < pages; ++page) {
            board.AddressHigh = page / 256;
            board.AddressMid = page % 256;
            fast_->Load(3, static_cast<std::uint8_t>(BankRegister(board.AddressHigh)));
            fast_->Load(1, static_cast<std::uint8_t>(PageRegister(board.AddressMid)));
            ctx_.progress.Step();
            dialogs_.Refresh();
            const std::int32_t base = page * 256;
            const std::int32_t end = std::min<std::int32_t>(256, length - base);
            for (std::int32_t low = std::max(0, start - base); low < end; ++low) {
                if (StopRequested())
                    return false;
                fast_->Load(2, static_cast<std::uint8_t>(low));
                if (!visit(base + low, fast_->Read(kAccessNs)))
                    return false;
            }
        }
        return true;
    }

    Context& ctx_;
    Dialogs& dialogs_;
    Registers& regs_;
    ByteReader& reader_;
    FastLatches* fast_;
    bool useFast_ = false;
};

}  // namespace voltrix
