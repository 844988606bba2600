-- Suite database schema for SQLite.
--
-- Names follow the suite: tables begin with "a" (masters), "MO"/"LO"/"ME" (stock, costing and stock-taking
-- modules) and "lo" (bin locations); views begin with "vw". Text columns compare case-insensitively, as
-- the suite's server does. Dates are ISO texts 'YYYY-MM-DD'.
--
-- Stock model (db/README.md has the whole of it): every change of stock is one row of aStockMovement at
-- exactly one godown or shop, for one item and one shipment (the batch it came in, which fixes its cost and
-- expiry date). Triggers keep the per-batch stock tables MOiGodownStock and MOsShopStock equal to the sum
-- of the movements; the bin-card views list the same movements; company stock is the sum of both.

PRAGMA foreign_keys = ON;

-- ---------------------------------------------------------------- company, departments, locations

CREATE TABLE aCurrencyMaster (
    CurrencyID   INTEGER NOT NULL,
    CompanyID    INTEGER NOT NULL,
    CurrencyName TEXT COLLATE NOCASE NOT NULL,
    CurrencyCode TEXT COLLATE NOCASE,
    Symbol       TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (CurrencyID, CompanyID)
);

CREATE TABLE aCompanyMaster (
    CompanyID   INTEGER PRIMARY KEY,
    CompanyName TEXT COLLATE NOCASE NOT NULL,
    CompanyCode TEXT COLLATE NOCASE,
    CurrencyID  INTEGER NOT NULL
);

CREATE TABLE ExchangeRateDetail (
    CompanyID     INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    CurrencyID    INTEGER NOT NULL,
    SellingRate   REAL NOT NULL,
    BuyingRate    REAL,
    EffectiveDate TEXT,
    PRIMARY KEY (CompanyID, CurrencyID)
);

CREATE TABLE aSettings (
    CompanyID   INTEGER PRIMARY KEY REFERENCES aCompanyMaster(CompanyID),
    CashGroupID INTEGER
);

CREATE TABLE aCountryMaster (
    CountryID   INTEGER PRIMARY KEY,
    CountryName TEXT COLLATE NOCASE NOT NULL
);

-- A department may sit under another one; ParentDepartmentID is Null at the top of the tree.
CREATE TABLE aDepartmentMaster (
    DepartmentID       INTEGER PRIMARY KEY,
    DepartmentName     TEXT COLLATE NOCASE NOT NULL,
    DepartmentCode     TEXT COLLATE NOCASE,
    CompanyID          INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    ParentDepartmentID INTEGER REFERENCES aDepartmentMaster(DepartmentID),
    DepCurrencyID      INTEGER
);
CREATE INDEX ixDepartmentParent ON aDepartmentMaster(CompanyID, ParentDepartmentID);

CREATE TABLE aShops (
    ShopID       INTEGER PRIMARY KEY,
    ShopName     TEXT COLLATE NOCASE NOT NULL,
    ShopCode     TEXT COLLATE NOCASE,
    DepartmentID INTEGER NOT NULL REFERENCES aDepartmentMaster(DepartmentID),
    CompanyID    INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    Active       INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ixShopsDepartment ON aShops(CompanyID, DepartmentID);

CREATE TABLE aGodown (
    GodownID     INTEGER PRIMARY KEY,
    GodownName   TEXT COLLATE NOCASE NOT NULL,
    GodownCode   TEXT COLLATE NOCASE,
    DepartmentID INTEGER NOT NULL REFERENCES aDepartmentMaster(DepartmentID),
    CompanyID    INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    Active       INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ixGodownDepartment ON aGodown(CompanyID, DepartmentID);

-- Bin locations (storage places) inside a shop and inside a godown.
CREATE TABLE losLocation (
    lLocationID   INTEGER PRIMARY KEY,
    lLocationName TEXT COLLATE NOCASE NOT NULL,
    lShopID       INTEGER NOT NULL REFERENCES aShops(ShopID)
);
CREATE INDEX ixShopLocation ON losLocation(lShopID);

CREATE TABLE loiLocation (
    lLocationID   INTEGER PRIMARY KEY,
    lLocationName TEXT COLLATE NOCASE NOT NULL,
    lGodownID     INTEGER NOT NULL REFERENCES aGodown(GodownID)
);
CREATE INDEX ixGodownLocation ON loiLocation(lGodownID);

-- ---------------------------------------------------------------- parties and accounts

CREATE TABLE aVendorMaster (
    VendorID   INTEGER PRIMARY KEY,
    VendorName TEXT COLLATE NOCASE NOT NULL,
    CompanyID  INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    CurrencyID INTEGER,
    CountryID  INTEGER
);

CREATE TABLE aCustomerMaster (
    CustomerID   INTEGER PRIMARY KEY,
    CustomerName TEXT COLLATE NOCASE NOT NULL,
    CompanyID    INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    CurrencyID   INTEGER,
    CountryID    INTEGER
);

CREATE TABLE aAccountMaster (
    AccountID   INTEGER PRIMARY KEY,
    AccountDesc TEXT COLLATE NOCASE NOT NULL,
    AccountCode TEXT COLLATE NOCASE,
    CompanyID   INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    CurrencyID  INTEGER
);

CREATE TABLE aDeptAccounts (
    DAAccountID    INTEGER NOT NULL REFERENCES aAccountMaster(AccountID),
    DADepartmentID INTEGER NOT NULL REFERENCES aDepartmentMaster(DepartmentID),
    PRIMARY KEY (DAAccountID, DADepartmentID)
);

CREATE TABLE aDistributorMaster (
    DID   INTEGER PRIMARY KEY,
    DName TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE aSalesPersonMaster (
    SperID            INTEGER PRIMARY KEY,
    SperName          TEXT COLLATE NOCASE NOT NULL,
    SperQualification TEXT COLLATE NOCASE
);

CREATE TABLE aShopSalesPersonDetails (
    SperID     INTEGER NOT NULL REFERENCES aSalesPersonMaster(SperID),
    SperShopID INTEGER NOT NULL REFERENCES aShops(ShopID),
    PRIMARY KEY (SperID, SperShopID)
);

-- ---------------------------------------------------------------- items

CREATE TABLE aItemCategory (
    ItemCategoryID          INTEGER PRIMARY KEY,
    CategoryNameDescription TEXT COLLATE NOCASE NOT NULL,
    CategoryCode            TEXT COLLATE NOCASE
);

CREATE TABLE aBrandMaster (
    BrandID   INTEGER PRIMARY KEY,
    BrandName TEXT COLLATE NOCASE NOT NULL UNIQUE
);

-- Brand is the brand's name (the suite joins aItem.Brand = aBrandMaster.BrandName). Serialized items carry
-- serial numbers; HasExpiry items carry an expiry date on each shipment.
CREATE TABLE aItem (
    ItemID          INTEGER PRIMARY KEY,
    ItemCode        TEXT COLLATE NOCASE NOT NULL,
    ItemDescription TEXT COLLATE NOCASE NOT NULL,
    Brand           TEXT COLLATE NOCASE,
    ModelNo         TEXT COLLATE NOCASE,
    Part_Code       TEXT COLLATE NOCASE,
    ItemCategoryID  INTEGER NOT NULL REFERENCES aItemCategory(ItemCategoryID),
    DID             INTEGER REFERENCES aDistributorMaster(DID),
    VendorID        INTEGER REFERENCES aVendorMaster(VendorID),
    CompanyID       INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    Unit            TEXT COLLATE NOCASE,
    CostPrice       REAL NOT NULL DEFAULT 0,
    SellingPrice    REAL NOT NULL DEFAULT 0,
    ReorderLevel    REAL NOT NULL DEFAULT 0,
    Serialized      INTEGER NOT NULL DEFAULT 0,
    HasExpiry       INTEGER NOT NULL DEFAULT 0,
    Active          INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX ixItemCategory ON aItem(ItemCategoryID);
CREATE INDEX ixItemCode ON aItem(ItemCode);
CREATE INDEX ixItemBrand ON aItem(Brand);

-- The items a shop carries, with the shop's own price and discount.
CREATE TABLE aShopItemDetail (
    ShopID          INTEGER NOT NULL REFERENCES aShops(ShopID),
    ItemID          INTEGER NOT NULL REFERENCES aItem(ItemID),
    SellingPrice    REAL NOT NULL DEFAULT 0,
    DiscountPercent REAL NOT NULL DEFAULT 0,
    ReorderLevel    REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (ShopID, ItemID)
);
CREATE INDEX ixShopItemItem ON aShopItemDetail(ItemID);

-- The items a godown keeps.
CREATE TABLE aGodownDetail (
    GodownID     INTEGER NOT NULL REFERENCES aGodown(GodownID),
    ItemID       INTEGER NOT NULL REFERENCES aItem(ItemID),
    SellingPrice REAL NOT NULL DEFAULT 0,
    ReorderLevel REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (GodownID, ItemID)
);
CREATE INDEX ixGodownItemItem ON aGodownDetail(ItemID);
-- Some of the suite's texts name the godown items table in the plural.
CREATE VIEW aGodownDetails AS SELECT GodownID, ItemID, SellingPrice, ReorderLevel FROM aGodownDetail;

CREATE TABLE aShopItemCategory (
    ShopID         INTEGER NOT NULL REFERENCES aShops(ShopID),
    ItemCategoryID INTEGER NOT NULL REFERENCES aItemCategory(ItemCategoryID),
    PRIMARY KEY (ShopID, ItemCategoryID)
);

CREATE TABLE aGodownItemCategory (
    GodownID   INTEGER NOT NULL REFERENCES aGodown(GodownID),
    CategoryID INTEGER NOT NULL REFERENCES aItemCategory(ItemCategoryID),
    PRIMARY KEY (GodownID, CategoryID)
);

-- ---------------------------------------------------------------- users, groups, reports

CREATE TABLE aUserGroup (
    UserGroupID   INTEGER PRIMARY KEY,
    UserGroupName TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE aUsers (
    UserID       INTEGER PRIMARY KEY,
    UserName     TEXT COLLATE NOCASE NOT NULL,
    LoginName    TEXT COLLATE NOCASE,
    UserGroupID  INTEGER REFERENCES aUserGroup(UserGroupID),
    DepartmentID INTEGER,
    Active       INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE aUserGroupItemCategoryDetails (
    UserGroupID    INTEGER NOT NULL REFERENCES aUserGroup(UserGroupID),
    ItemCategoryID INTEGER NOT NULL REFERENCES aItemCategory(ItemCategoryID),
    PRIMARY KEY (UserGroupID, ItemCategoryID)
);

CREATE TABLE aUserGroupBrandDetails (
    UserGroupID INTEGER NOT NULL REFERENCES aUserGroup(UserGroupID),
    BrandID     INTEGER NOT NULL REFERENCES aBrandMaster(BrandID),
    PRIMARY KEY (UserGroupID, BrandID)
);

CREATE TABLE aUserGroupShopDetails (
    UserGroupID INTEGER NOT NULL REFERENCES aUserGroup(UserGroupID),
    ShopID      INTEGER NOT NULL REFERENCES aShops(ShopID),
    PRIMARY KEY (UserGroupID, ShopID)
);

CREATE TABLE aUserGroupGodownDetails (
    UserGroupID INTEGER NOT NULL REFERENCES aUserGroup(UserGroupID),
    GodownID    INTEGER NOT NULL REFERENCES aGodown(GodownID),
    PRIMARY KEY (UserGroupID, GodownID)
);

CREATE TABLE ReportCategoryHeader (
    RepCatID   INTEGER PRIMARY KEY,
    RepCatName TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE ReportCategoryDetail (
    RepCatID      INTEGER NOT NULL REFERENCES ReportCategoryHeader(RepCatID),
    RepDetailID   INTEGER NOT NULL,
    RepDetailName TEXT COLLATE NOCASE NOT NULL,
    RepConstant   TEXT NOT NULL,
    PRIMARY KEY (RepCatID, RepDetailID)
);

-- Reportconst is compared exactly (case-sensitive) by the module, so it keeps the binary collation.
CREATE TABLE aReports (
    ReportID       INTEGER PRIMARY KEY,
    ReportName     TEXT COLLATE NOCASE NOT NULL,
    Reportconst    TEXT NOT NULL,
    ReportCatID    INTEGER NOT NULL,
    ReportDetailID INTEGER NOT NULL,
    ReportActive   INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE aReportRights (
    ReportID  INTEGER NOT NULL REFERENCES aReports(ReportID),
    UserID    INTEGER NOT NULL REFERENCES aUsers(UserID),
    CompanyID INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    PRIMARY KEY (UserID, CompanyID, ReportID)
);

-- ---------------------------------------------------------------- settings

-- Alias switches the location alias words on; InventoryID is the inventory account.
CREATE TABLE aPackageSettings (
    CompanyID        INTEGER PRIMARY KEY REFERENCES aCompanyMaster(CompanyID),
    Alias            INTEGER NOT NULL DEFAULT 0,
    PackageDate      TEXT NOT NULL,
    ReportServerName TEXT COLLATE NOCASE,
    InventoryID      INTEGER REFERENCES aAccountMaster(AccountID)
);

-- Alias word 1 stands for "Shop", 2 for "Godown".
CREATE TABLE aAlias (
    AliasID INTEGER PRIMARY KEY,
    Alias   TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE MiscSettings (
    SettingID    INTEGER PRIMARY KEY,
    DefaultFetch TEXT COLLATE NOCASE
);

CREATE TABLE aFinancialYear (
    FinancialYearID  INTEGER PRIMARY KEY,
    CompanyID        INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    StartMonth       INTEGER NOT NULL,
    StartYear        INTEGER NOT NULL,
    EndMonth         INTEGER NOT NULL,
    EndYear          INTEGER NOT NULL,
    CurFinancialYear INTEGER NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------- shipments, stock, costing

-- A shipment is one receipt of goods from a vendor (its purchase bill); shipment 1 of a company holds the
-- opening stock. Each item line fixes the batch's unit cost and, for expiring items, its expiry date.
CREATE TABLE aShipment (
    ShipmentID   INTEGER PRIMARY KEY,
    CompanyID    INTEGER NOT NULL REFERENCES aCompanyMaster(CompanyID),
    DepartmentID INTEGER REFERENCES aDepartmentMaster(DepartmentID),
    ShipmentDate TEXT NOT NULL,
    VendorID     INTEGER REFERENCES aVendorMaster(VendorID),
    BillNo       TEXT COLLATE NOCASE
);
-- The bills of a period (the age analysis).
CREATE INDEX ixShipmentDate ON aShipment(ShipmentDate);

CREATE TABLE aShipmentItem (
    ShipmentID INTEGER NOT NULL REFERENCES aShipment(ShipmentID),
    ItemID     INTEGER NOT NULL REFERENCES aItem(ItemID),
    Quantity   REAL NOT NULL,
    UnitCost   REAL NOT NULL,
    ExpiryDate TEXT,
    PRIMARY KEY (ShipmentID, ItemID)
);
CREATE INDEX ixShipmentItemItem ON aShipmentItem(ItemID);
-- The batches that expire in a period.
CREATE INDEX ixShipmentItemExpiry ON aShipmentItem(ExpiryDate) WHERE ExpiryDate IS NOT NULL;

-- One change of stock at one location. MovementType: OPN opening stock, RCV receipt from a vendor,
-- TIN / TOU transfer in / out, ISS issue, SAL sale to a customer, RET customer return, ADJ stock-taking
-- adjustment. Exactly one of GodownID and ShopID is set. Movements are never changed once written.
CREATE TABLE aStockMovement (
    MovementID   INTEGER PRIMARY KEY,
    CompanyID    INTEGER NOT NULL,
    MovementDate TEXT NOT NULL,
    MovementType TEXT NOT NULL CHECK (MovementType IN ('OPN', 'RCV', 'TIN', 'TOU', 'ISS', 'SAL', 'RET', 'ADJ')),
    GodownID     INTEGER REFERENCES aGodown(GodownID),
    ShopID       INTEGER REFERENCES aShops(ShopID),
    LocationID   INTEGER,
    ItemID       INTEGER NOT NULL REFERENCES aItem(ItemID),
    ShipmentID   INTEGER NOT NULL REFERENCES aShipment(ShipmentID),
    QtyIn        REAL NOT NULL DEFAULT 0,
    QtyOut       REAL NOT NULL DEFAULT 0,
    UnitCost     REAL NOT NULL DEFAULT 0,
    UnitPrice    REAL NOT NULL DEFAULT 0,
    VendorID     INTEGER,
    CustomerID   INTEGER,
    DocNo        TEXT COLLATE NOCASE,
    CHECK ((GodownID IS NULL) <> (ShopID IS NULL))
);
CREATE INDEX ixMovementGodown ON aStockMovement(GodownID, ItemID, MovementDate) WHERE GodownID IS NOT NULL;
CREATE INDEX ixMovementShop ON aStockMovement(ShopID, ItemID, MovementDate) WHERE ShopID IS NOT NULL;
CREATE INDEX ixMovementItemDate ON aStockMovement(ItemID, MovementDate);
CREATE INDEX ixMovementDate ON aStockMovement(MovementDate);
-- The sales of a period (forecasts, reorder levels) read from this index alone.
CREATE INDEX ixMovementSales ON aStockMovement(MovementDate, MovementType, ItemID, ShopID, GodownID, CompanyID, QtyOut)
    WHERE MovementType = 'SAL';

-- Stock per godown, item and shipment: the sum of that batch's movements at the godown.
CREATE TABLE MOiGodownStock (
    gsGodownID     INTEGER NOT NULL,
    gsItemID       INTEGER NOT NULL,
    gsShipmentID   INTEGER NOT NULL,
    gsOpeningStock REAL NOT NULL DEFAULT 0,
    gsStock        REAL NOT NULL DEFAULT 0,
    gsCost         REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (gsGodownID, gsItemID, gsShipmentID)
);
CREATE INDEX ixGodownStockItem ON MOiGodownStock(gsItemID, gsGodownID, gsStock);
-- The batches that still hold stock, by batch: the expiry lists find them from the batches' expiry dates
-- without reading the batches long gone.
CREATE INDEX ixGodownStockHeld ON MOiGodownStock(gsShipmentID, gsItemID) WHERE gsStock <> 0;

-- Stock per shop, item and shipment.
CREATE TABLE MOsShopStock (
    ShopID       INTEGER NOT NULL,
    ItemID       INTEGER NOT NULL,
    ShipmentID   INTEGER NOT NULL,
    OpeningStock REAL NOT NULL DEFAULT 0,
    Stock        REAL NOT NULL DEFAULT 0,
    Cost         REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (ShopID, ItemID, ShipmentID)
);
CREATE INDEX ixShopStockItem ON MOsShopStock(ItemID, ShopID, Stock);
CREATE INDEX ixShopStockHeld ON MOsShopStock(ShipmentID, ItemID) WHERE Stock <> 0;

-- Stock per godown, bin location and item, and per shop, bin location and item: the sums of the movements
-- booked to each bin (BinKey is the bin, 0 for movements booked to none), so that a location's stock by
-- bin reads the bins and not the location's whole history. Kept by the same triggers as the stock tables.
CREATE TABLE MOiGodownBinStock (
    GodownID     INTEGER NOT NULL,
    BinKey       INTEGER NOT NULL,
    LocationID   INTEGER,
    ItemID       INTEGER NOT NULL,
    OpeningStock REAL NOT NULL DEFAULT 0,
    Stock        REAL NOT NULL DEFAULT 0,
    Value        REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (GodownID, BinKey, ItemID)
);
-- A location's stock of an item is the sum of its bins.
CREATE INDEX ixGodownBinStockItem ON MOiGodownBinStock(ItemID, GodownID);

CREATE TABLE MOsShopBinStock (
    ShopID       INTEGER NOT NULL,
    BinKey       INTEGER NOT NULL,
    LocationID   INTEGER,
    ItemID       INTEGER NOT NULL,
    OpeningStock REAL NOT NULL DEFAULT 0,
    Stock        REAL NOT NULL DEFAULT 0,
    Value        REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (ShopID, BinKey, ItemID)
);
CREATE INDEX ixShopBinStockItem ON MOsShopBinStock(ItemID, ShopID);

-- The stock of each location and item at the end of every month in which it moved ('YYYY-MM'), so that a
-- stock as on a day is one row (the last month-end before the day's month) plus that month's movements up
-- to the day, however long the history. Kind is 'G' (godown) or 'S' (shop); Value is the stock at the
-- movements' (batch) costs. Kept by the same triggers as the stock tables: a movement opens its month's
-- row from the month-end before it and adds to every month-end from its own on (a back-dated movement
-- moves the later month-ends with it).
CREATE TABLE MOStockMonthEnd (
    ItemID  INTEGER NOT NULL,
    Kind    TEXT NOT NULL,
    PlaceID INTEGER NOT NULL,
    Month   TEXT NOT NULL,
    Stock   REAL NOT NULL DEFAULT 0,
    Value   REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (ItemID, Kind, PlaceID, Month)
) WITHOUT ROWID;

-- The same month-ends for an item over every location, for a stock as on a day across the whole chain.
CREATE TABLE MOItemMonthEnd (
    ItemID INTEGER NOT NULL,
    Month  TEXT NOT NULL,
    Stock  REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (ItemID, Month)
) WITHOUT ROWID;

CREATE TRIGGER trMovementGodownStock AFTER INSERT ON aStockMovement WHEN NEW.GodownID IS NOT NULL
BEGIN
    INSERT INTO MOiGodownStock (gsGodownID, gsItemID, gsShipmentID, gsOpeningStock, gsStock, gsCost)
    VALUES (NEW.GodownID, NEW.ItemID, NEW.ShipmentID,
            CASE WHEN NEW.MovementType = 'OPN' THEN NEW.QtyIn - NEW.QtyOut ELSE 0 END,
            NEW.QtyIn - NEW.QtyOut, NEW.UnitCost)
    ON CONFLICT (gsGodownID, gsItemID, gsShipmentID) DO UPDATE
        SET gsOpeningStock = gsOpeningStock + excluded.gsOpeningStock, gsStock = gsStock + excluded.gsStock;
    INSERT INTO MOiGodownBinStock (GodownID, BinKey, LocationID, ItemID, OpeningStock, Stock, Value)
    VALUES (NEW.GodownID, coalesce(NEW.LocationID, 0), NEW.LocationID, NEW.ItemID,
            CASE WHEN NEW.MovementType = 'OPN' THEN NEW.QtyIn - NEW.QtyOut ELSE 0 END,
            NEW.QtyIn - NEW.QtyOut, (NEW.QtyIn - NEW.QtyOut) * NEW.UnitCost)
    ON CONFLICT (GodownID, BinKey, ItemID) DO UPDATE
        SET OpeningStock = OpeningStock + excluded.OpeningStock, Stock = Stock + excluded.Stock,
            Value = Value + excluded.Value;
    INSERT OR IGNORE INTO MOStockMonthEnd (ItemID, Kind, PlaceID, Month, Stock, Value)
    SELECT NEW.ItemID, 'G', NEW.GodownID, substr(NEW.MovementDate, 1, 7), coalesce(e.Stock, 0), coalesce(e.Value, 0)
    FROM (SELECT 1) one
    LEFT JOIN MOStockMonthEnd e
      ON e.ItemID = NEW.ItemID AND e.Kind = 'G' AND e.PlaceID = NEW.GodownID
     AND e.Month = (SELECT max(p.Month) FROM MOStockMonthEnd p
                    WHERE p.ItemID = NEW.ItemID AND p.Kind = 'G' AND p.PlaceID = NEW.GodownID
                      AND p.Month < substr(NEW.MovementDate, 1, 7));
    UPDATE MOStockMonthEnd
    SET Stock = Stock + NEW.QtyIn - NEW.QtyOut, Value = Value + (NEW.QtyIn - NEW.QtyOut) * NEW.UnitCost
    WHERE ItemID = NEW.ItemID AND Kind = 'G' AND PlaceID = NEW.GodownID AND Month >= substr(NEW.MovementDate, 1, 7);
    INSERT OR IGNORE INTO MOItemMonthEnd (ItemID, Month, Stock)
    SELECT NEW.ItemID, substr(NEW.MovementDate, 1, 7),
           coalesce((SELECT e.Stock FROM MOItemMonthEnd e
                     WHERE e.ItemID = NEW.ItemID
                       AND e.Month = (SELECT max(p.Month) FROM MOItemMonthEnd p
                                      WHERE p.ItemID = NEW.ItemID AND p.Month < substr(NEW.MovementDate, 1, 7))), 0);
    UPDATE MOItemMonthEnd SET Stock = Stock + NEW.QtyIn - NEW.QtyOut
    WHERE ItemID = NEW.ItemID AND Month >= substr(NEW.MovementDate, 1, 7);
END;

CREATE TRIGGER trMovementShopStock AFTER INSERT ON aStockMovement WHEN NEW.ShopID IS NOT NULL
BEGIN
    INSERT INTO MOsShopStock (ShopID, ItemID, ShipmentID, OpeningStock, Stock, Cost)
    VALUES (NEW.ShopID, NEW.ItemID, NEW.ShipmentID,
            CASE WHEN NEW.MovementType = 'OPN' THEN NEW.QtyIn - NEW.QtyOut ELSE 0 END,
            NEW.QtyIn - NEW.QtyOut, NEW.UnitCost)
    ON CONFLICT (ShopID, ItemID, ShipmentID) DO UPDATE
        SET OpeningStock = OpeningStock + excluded.OpeningStock, Stock = Stock + excluded.Stock;
    INSERT INTO MOsShopBinStock (ShopID, BinKey, LocationID, ItemID, OpeningStock, Stock, Value)
    VALUES (NEW.ShopID, coalesce(NEW.LocationID, 0), NEW.LocationID, NEW.ItemID,
            CASE WHEN NEW.MovementType = 'OPN' THEN NEW.QtyIn - NEW.QtyOut ELSE 0 END,
            NEW.QtyIn - NEW.QtyOut, (NEW.QtyIn - NEW.QtyOut) * NEW.UnitCost)
    ON CONFLICT (ShopID, BinKey, ItemID) DO UPDATE
        SET OpeningStock = OpeningStock + excluded.OpeningStock, Stock = Stock + excluded.Stock,
            Value = Value + excluded.Value;
    INSERT OR IGNORE INTO MOStockMonthEnd (ItemID, Kind, PlaceID, Month, Stock, Value)
    SELECT NEW.ItemID, 'S', NEW.ShopID, substr(NEW.MovementDate, 1, 7), coalesce(e.Stock, 0), coalesce(e.Value, 0)
    FROM (SELECT 1) one
    LEFT JOIN MOStockMonthEnd e
      ON e.ItemID = NEW.ItemID AND e.Kind = 'S' AND e.PlaceID = NEW.ShopID
     AND e.Month = (SELECT max(p.Month) FROM MOStockMonthEnd p
                    WHERE p.ItemID = NEW.ItemID AND p.Kind = 'S' AND p.PlaceID = NEW.ShopID
                      AND p.Month < substr(NEW.MovementDate, 1, 7));
    UPDATE MOStockMonthEnd
    SET Stock = Stock + NEW.QtyIn - NEW.QtyOut, Value = Value + (NEW.QtyIn - NEW.QtyOut) * NEW.UnitCost
    WHERE ItemID = NEW.ItemID AND Kind = 'S' AND PlaceID = NEW.ShopID AND Month >= substr(NEW.MovementDate, 1, 7);
    INSERT OR IGNORE INTO MOItemMonthEnd (ItemID, Month, Stock)
    SELECT NEW.ItemID, substr(NEW.MovementDate, 1, 7),
           coalesce((SELECT e.Stock FROM MOItemMonthEnd e
                     WHERE e.ItemID = NEW.ItemID
                       AND e.Month = (SELECT max(p.Month) FROM MOItemMonthEnd p
                                      WHERE p.ItemID = NEW.ItemID AND p.Month < substr(NEW.MovementDate, 1, 7))), 0);
    UPDATE MOItemMonthEnd SET Stock = Stock + NEW.QtyIn - NEW.QtyOut
    WHERE ItemID = NEW.ItemID AND Month >= substr(NEW.MovementDate, 1, 7);
END;

-- A correction is a new movement; rewriting history would leave the stock tables and the bin cards apart.
CREATE TRIGGER trMovementNoUpdate BEFORE UPDATE ON aStockMovement
BEGIN
    SELECT RAISE(ABORT, 'stock movements cannot be changed; post a correcting movement');
END;

CREATE TRIGGER trMovementNoDelete BEFORE DELETE ON aStockMovement
BEGIN
    SELECT RAISE(ABORT, 'stock movements cannot be deleted; post a correcting movement');
END;

-- Serial numbers of serialized items. Status 'S' in stock at the location, 'I' issued (sold) from it.
CREATE TABLE aItemSerialNo (
    SerialID   INTEGER PRIMARY KEY,
    ItemID     INTEGER NOT NULL REFERENCES aItem(ItemID),
    SerialNo   TEXT COLLATE NOCASE NOT NULL,
    ShipmentID INTEGER NOT NULL REFERENCES aShipment(ShipmentID),
    GodownID   INTEGER REFERENCES aGodown(GodownID),
    ShopID     INTEGER REFERENCES aShops(ShopID),
    Status     TEXT NOT NULL CHECK (Status IN ('S', 'I')),
    IssueDate  TEXT,
    CustomerID INTEGER,
    CHECK ((GodownID IS NULL) <> (ShopID IS NULL)),
    UNIQUE (ItemID, SerialNo)
);
CREATE INDEX ixSerialShop ON aItemSerialNo(ShopID, Status) WHERE ShopID IS NOT NULL;
CREATE INDEX ixSerialGodown ON aItemSerialNo(GodownID, Status) WHERE GodownID IS NOT NULL;

-- Landed-cost runs. Costing 0 stands for the opening stock's costing.
CREATE TABLE LOaCostingHeader (
    chCostingID   INTEGER PRIMARY KEY,
    chCompanyID   INTEGER NOT NULL,
    chCostingDate TEXT NOT NULL,
    chShipmentID  INTEGER
);

CREATE TABLE LOaCostingDetail (
    cdCostingID  INTEGER NOT NULL,
    cdItemID     INTEGER NOT NULL,
    cdShipmentID INTEGER NOT NULL,
    cdQuantity   REAL NOT NULL DEFAULT 0,
    cdOldCost    REAL NOT NULL DEFAULT 0,
    cdNewCost    REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (cdCostingID, cdItemID, cdShipmentID)
);
CREATE INDEX ixCostingDetailItem ON LOaCostingDetail(cdItemID, cdShipmentID);

CREATE TABLE LOaCostingAccountDetails (
    cadCostingID INTEGER NOT NULL,
    cadCompanyID INTEGER NOT NULL,
    cadAccountID INTEGER NOT NULL,
    cadAmount    REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (cadCostingID, cadAccountID)
);

-- Differences found at stock taking that are still to be booked.
CREATE TABLE MEDifferenceInStock (
    dsID         INTEGER PRIMARY KEY,
    dsDate       TEXT NOT NULL,
    dsItemID     INTEGER NOT NULL REFERENCES aItem(ItemID),
    dsShopID     INTEGER REFERENCES aShops(ShopID),
    dsGodownID   INTEGER REFERENCES aGodown(GodownID),
    dsToAdd      REAL NOT NULL DEFAULT 0,
    dsToDeduct   REAL NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------- item views

CREATE VIEW vwItemDescription AS
SELECT i.ItemID, i.ItemCode,
       i.ItemDescription || CASE WHEN ifnull(i.ModelNo, '') = '' THEN '' ELSE ' ' || i.ModelNo END
           AS ItemDescription,
       i.Brand, i.ModelNo, i.Part_Code, i.ItemCategoryID, i.Active
FROM aItem i;

-- Items a department keeps in its shops or godowns; the head office (department 0) keeps every item.
CREATE VIEW vwDepWiseItems AS
SELECT s.DepartmentID, d.ItemID FROM aShopItemDetail d JOIN aShops s ON s.ShopID = d.ShopID
UNION
SELECT g.DepartmentID, d.ItemID FROM aGodownDetail d JOIN aGodown g ON g.GodownID = d.GodownID
UNION
SELECT 0, ItemID FROM aItem;

-- Every place an item is kept, one row per godown, per shop and per department (head office included), so
-- that a list of items at any one kind of place reads each item once.
CREATE VIEW vwItemPlaces AS
SELECT ItemID, GodownID, NULL AS ShopID, NULL AS DepartmentID FROM aGodownDetail
UNION ALL
SELECT ItemID, NULL, ShopID, NULL FROM aShopItemDetail
UNION ALL
SELECT ItemID, NULL, NULL, DepartmentID FROM vwDepWiseItems;

CREATE VIEW vwItemDiscountList AS
SELECT d.ShopID, i.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, i.Active,
       d.SellingPrice, d.DiscountPercent,
       round(d.SellingPrice * (100 - d.DiscountPercent) / 100, 2) AS DiscountedPrice
FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID;

-- ---------------------------------------------------------------- bin cards (movements)

CREATE VIEW vwGdnBinCard AS
SELECT m.MovementID, m.GodownID, m.ItemID, m.MovementDate AS GDate, m.MovementType, m.DocNo,
       m.ShipmentID, m.LocationID, m.QtyIn, m.QtyOut, m.UnitCost,
       (m.QtyIn - m.QtyOut) * m.UnitCost AS Value, m.VendorID, g.DepartmentID, m.CompanyID
FROM aStockMovement m JOIN aGodown g ON g.GodownID = m.GodownID;

CREATE VIEW vwShopBinCardAudit AS
SELECT m.MovementID, m.ShopID, m.ItemID, m.MovementDate AS SDate, m.MovementType, m.DocNo,
       m.ShipmentID, m.LocationID, m.QtyIn, m.QtyOut, m.UnitCost, m.UnitPrice,
       (m.QtyIn - m.QtyOut) * m.UnitCost AS Value, m.CustomerID AS CustID, s.DepartmentID, m.CompanyID
FROM aStockMovement m JOIN aShops s ON s.ShopID = m.ShopID;

CREATE VIEW vwCompanyBinCardAudit AS
SELECT m.MovementID, m.ItemID, m.MovementDate AS SDate, m.MovementType, m.DocNo, m.ShopID, m.GodownID,
       m.ShipmentID, m.QtyIn, m.QtyOut, m.UnitCost, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value,
       coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, m.CompanyID
FROM aStockMovement m LEFT JOIN aShops s ON s.ShopID = m.ShopID LEFT JOIN aGodown g ON g.GodownID = m.GodownID;

-- Company item flow: what came in from vendors, went out to customers, and moved between departments.
CREATE VIEW vwCompanyItemFlow AS
SELECT m.MovementID, m.ItemID, m.MovementDate AS SDate, m.MovementType,
       coalesce(s.DepartmentID, g.DepartmentID) AS DeptID, m.CompanyID,
       CASE WHEN m.MovementType IN ('OPN', 'RCV') THEN m.QtyIn ELSE 0 END AS QtyPurchased,
       CASE WHEN m.MovementType = 'SAL' THEN m.QtyOut ELSE 0 END AS QtySold,
       CASE WHEN m.MovementType = 'RET' THEN m.QtyIn ELSE 0 END AS QtyReturned,
       CASE WHEN m.MovementType IN ('TIN', 'TOU') THEN m.QtyIn - m.QtyOut ELSE 0 END AS QtyTransferred,
       CASE WHEN m.MovementType IN ('ISS', 'ADJ') THEN m.QtyIn - m.QtyOut ELSE 0 END AS QtyAdjusted,
       m.QtyIn, m.QtyOut, m.UnitCost, m.UnitPrice
FROM aStockMovement m LEFT JOIN aShops s ON s.ShopID = m.ShopID LEFT JOIN aGodown g ON g.GodownID = m.GodownID;

-- ---------------------------------------------------------------- stock positions

-- The stock of a location and item is the sum of its bins (MOiGodownBinStock, MOsShopBinStock): the same
-- movements as its batches, kept by the same triggers, but a few rows a location and item however many
-- batches it has received over the years. The value is each movement at its batch's cost, which is the
-- batches' stock at their cost.
CREATE VIEW vwGodownStockItemWithNegative AS
SELECT GodownID AS gsGodownID, ItemID AS gsItemID, ItemID, sum(OpeningStock) AS OpeningStock, sum(Stock) AS Stock,
       sum(Value) AS Value
FROM MOiGodownBinStock GROUP BY GodownID, ItemID;

CREATE VIEW vwShopStockItemWithNegative AS
SELECT ShopID, ItemID, sum(OpeningStock) AS OpeningStock, sum(Stock) AS Stock, sum(Value) AS Value
FROM MOsShopBinStock GROUP BY ShopID, ItemID;

-- Every item a shop carries, with its stock (0 when it has none).
CREATE VIEW vwInquiryShopStock AS
SELECT d.ShopID, d.ItemID, coalesce(sum(st.Stock), 0) AS Stock, coalesce(sum(st.Value), 0) AS Value,
       d.SellingPrice
FROM aShopItemDetail d LEFT JOIN MOsShopBinStock st ON st.ShopID = d.ShopID AND st.ItemID = d.ItemID
GROUP BY d.ShopID, d.ItemID;

-- Stock per location, one row per godown or shop and item.
CREATE VIEW vwLocationStock AS
SELECT 'G' AS LocationType, GodownID AS LocationID, ItemID, sum(Stock) AS Stock, sum(Value) AS Value
FROM MOiGodownBinStock GROUP BY GodownID, ItemID
UNION ALL
SELECT 'S', ShopID, ItemID, sum(Stock), sum(Value) FROM MOsShopBinStock GROUP BY ShopID, ItemID;

-- Company stock of every item: the sum of its location stock (0 for items held nowhere).
CREATE VIEW vwSellingTotalStockWithNegative AS
SELECT i.ItemID, coalesce(t.Stock, 0) AS Stock, coalesce(t.Value, 0) AS Value, i.SellingPrice, i.CompanyID
FROM aItem i LEFT JOIN (SELECT ItemID, sum(Stock) AS Stock, sum(Value) AS Value FROM vwLocationStock GROUP BY ItemID) t
    ON t.ItemID = i.ItemID;

CREATE VIEW vwItemsHavingStock AS
SELECT ItemID, Stock, Value FROM vwSellingTotalStockWithNegative WHERE Stock > 0;

CREATE VIEW vwShopItemStockItemsItemDtls AS
SELECT q.ShopID, q.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, i.Part_Code, i.Active,
       q.SellingPrice, q.Stock, q.Value
FROM vwInquiryShopStock q JOIN aItem i ON i.ItemID = q.ItemID;

CREATE VIEW vwCompanyTotalStock AS
SELECT i.CompanyID, l.LocationType, l.LocationID,
       CASE l.LocationType WHEN 'G' THEN g.GodownName ELSE s.ShopName END AS LocationName,
       coalesce(g.DepartmentID, s.DepartmentID) AS DepartmentID,
       i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, l.Stock, l.Value
FROM vwLocationStock l JOIN aItem i ON i.ItemID = l.ItemID
LEFT JOIN aGodown g ON l.LocationType = 'G' AND g.GodownID = l.LocationID
LEFT JOIN aShops s ON l.LocationType = 'S' AND s.ShopID = l.LocationID;

-- Items kept at a location whose stock has run out.
CREATE VIEW vwStockOut AS
SELECT d.GodownID, i.ItemID, i.ItemCategoryID, i.Brand, i.Active, coalesce(sum(st.Stock), 0) AS Stock,
       d.ReorderLevel
FROM aGodownDetail d JOIN aItem i ON i.ItemID = d.ItemID
LEFT JOIN MOiGodownBinStock st ON st.GodownID = d.GodownID AND st.ItemID = d.ItemID
GROUP BY d.GodownID, d.ItemID HAVING coalesce(sum(st.Stock), 0) <= 0;

CREATE VIEW vwShopStockOut AS
SELECT d.ShopID, i.ItemID, i.ItemCategoryID, i.Brand, i.Active, coalesce(sum(st.Stock), 0) AS Stock,
       d.ReorderLevel
FROM aShopItemDetail d JOIN aItem i ON i.ItemID = d.ItemID
LEFT JOIN MOsShopBinStock st ON st.ShopID = d.ShopID AND st.ItemID = d.ItemID
GROUP BY d.ShopID, d.ItemID HAVING coalesce(sum(st.Stock), 0) <= 0;

-- ---------------------------------------------------------------- serial numbers, expiry, sales, costing

CREATE VIEW vwSerialNoItemsShopStock AS
SELECT n.ShopID, n.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, n.SerialNo, n.ShipmentID
FROM aItemSerialNo n JOIN aItem i ON i.ItemID = n.ItemID WHERE n.ShopID IS NOT NULL AND n.Status = 'S';

CREATE VIEW vwSerialNoGodownItemStock AS
SELECT n.GodownID, n.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, n.SerialNo, n.ShipmentID
FROM aItemSerialNo n JOIN aItem i ON i.ItemID = n.ItemID WHERE n.GodownID IS NOT NULL AND n.Status = 'S';

CREATE VIEW vwSerialNoItemsIssuedShopStock AS
SELECT n.ShopID, n.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, n.SerialNo, n.ShipmentID,
       n.IssueDate, n.CustomerID
FROM aItemSerialNo n JOIN aItem i ON i.ItemID = n.ItemID WHERE n.ShopID IS NOT NULL AND n.Status = 'I';

CREATE VIEW vwSerialNoItemsIssuedGodownStock AS
SELECT n.GodownID, n.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, n.SerialNo, n.ShipmentID,
       n.IssueDate, n.CustomerID
FROM aItemSerialNo n JOIN aItem i ON i.ItemID = n.ItemID WHERE n.GodownID IS NOT NULL AND n.Status = 'I';

-- Batches of expiring items still in stock, one row per location, item and shipment.
CREATE VIEW vwExpiryItemDetails AS
SELECT g.DepartmentID, NULL AS ShopID, st.gsGodownID AS GodownID, g.GodownName AS LocationName,
       st.gsItemID AS ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription, i.Brand, st.gsShipmentID AS ShipmentID,
       si.ExpiryDate, st.gsStock AS Stock, st.gsStock * st.gsCost AS Value
FROM MOiGodownStock st JOIN aGodown g ON g.GodownID = st.gsGodownID JOIN aItem i ON i.ItemID = st.gsItemID
JOIN aShipmentItem si ON si.ShipmentID = st.gsShipmentID AND si.ItemID = st.gsItemID
WHERE si.ExpiryDate IS NOT NULL AND st.gsStock <> 0
UNION ALL
SELECT s.DepartmentID, st.ShopID, NULL, s.ShopName, st.ItemID, i.ItemCategoryID, i.ItemCode, i.ItemDescription,
       i.Brand, st.ShipmentID, si.ExpiryDate, st.Stock, st.Stock * st.Cost
FROM MOsShopStock st JOIN aShops s ON s.ShopID = st.ShopID JOIN aItem i ON i.ItemID = st.ItemID
JOIN aShipmentItem si ON si.ShipmentID = st.ShipmentID AND si.ItemID = st.ItemID
WHERE si.ExpiryDate IS NOT NULL AND st.Stock <> 0;

CREATE VIEW vwItemSoldCustomerWise AS
SELECT m.MovementID, m.MovementDate AS SoldDate, m.CustomerID, c.CustomerName, s.DepartmentID, m.ShopID,
       m.ItemID, i.ItemCode, i.ItemDescription, m.QtyOut AS Quantity, m.UnitPrice, m.QtyOut * m.UnitPrice AS Amount,
       m.DocNo
FROM aStockMovement m JOIN aShops s ON s.ShopID = m.ShopID JOIN aItem i ON i.ItemID = m.ItemID
JOIN aCustomerMaster c ON c.CustomerID = m.CustomerID
WHERE m.MovementType = 'SAL';

-- Cost changes of landed-cost runs and what they do to the value of the stock they touched.
CREATE VIEW vwCostingDifference AS
SELECT h.chCostingID, h.chCostingDate, h.chCompanyID, d.cdItemID AS ItemID, i.ItemCode, i.ItemDescription,
       d.cdShipmentID, d.cdQuantity, d.cdOldCost, d.cdNewCost,
       (d.cdNewCost - d.cdOldCost) * d.cdQuantity AS Difference
FROM LOaCostingHeader h JOIN LOaCostingDetail d ON d.cdCostingID = h.chCostingID
JOIN aItem i ON i.ItemID = d.cdItemID
WHERE d.cdNewCost <> d.cdOldCost;

-- Purchased stock by bill (shipment) for the age analysis.
CREATE VIEW vwInventoryAge AS
SELECT sh.ShipmentID AS pbhBillID, sh.BillNo AS pbhBillNo, sh.CompanyID AS pbhCompanyID,
       sh.DepartmentID AS pbhDepartmentID, sh.ShipmentDate AS pbhBillDate, sh.VendorID AS pbhVendorID,
       si.ItemID AS pbdItemID, si.Quantity AS pbdQuantity, si.UnitCost AS pbdUnitCost,
       i.ItemCode, i.ItemDescription, i.Brand, i.ModelNo, i.Part_Code, i.ItemCategoryID
FROM aShipment sh JOIN aShipmentItem si ON si.ShipmentID = sh.ShipmentID JOIN aItem i ON i.ItemID = si.ItemID
WHERE sh.VendorID IS NOT NULL;
