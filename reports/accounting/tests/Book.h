#pragma once
// The small book the accounting report tests read: two sessions, two business units, a few
// accounts, hand-entered vouchers and posted ones (sale, purchase, trading voucher, Bejak bill)
// written with their prefixes. Its figures are worked out by hand in Book.cpp.
#include <QDate>

namespace bookfixture {

inline constexpr int kCash = 120001;
inline constexpr int kBank = 120002;
inline constexpr int kCustomers = 130000; // seeded
inline constexpr int kAkram = 130001;
inline constexpr int kCashCustomer = 130002; // the cash party's account
inline constexpr int kStock = 150000;        // seeded
inline constexpr int kRice = 150001;
inline constexpr int kSuppliers = 210000; // seeded
inline constexpr int kBashir = 210001;
inline constexpr int kOwner = 310001;
inline constexpr int kSales = 410001;
inline constexpr int kBardana = 410002;
inline constexpr int kTulai = 410003;
inline constexpr int kRent = 510001;

inline const QDate kWorking{2025, 7, 20};
inline const QDate kSessionStart{2025, 7, 1};

struct Book {
    int oldSession = 0; // "Session 2024"
    int session = 0;    // "Session 2025", the current one
    int mainBranch = 0; // "Main Branch"
    int cityShop = 0;   // "City Shop"
};

// Builds the book on the shared connection (built by openWithSchema) and loads the settings.
Book build();

} // namespace bookfixture
