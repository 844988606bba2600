-- Advanced inventory forecast: the daily sales of each item in the 30 days before the forecast date, newest
-- day first (D01 is the day before the date), their total and daily average, the stock as on the date, the
-- days it covers and the sales forecast for the next 30 days. Parameters: :CompanyID, :DepartmentID (0 or
-- empty: every location), :strCategoryID (ids joined by ","; empty: all), :strItemID (0: every item),
-- :Date (yyyymmdd).
-- The sales are read from the 30 days through the date index; the stock as on the date only for the items
-- that sold, from the stock the locations of the scope hold now less what moved there after the date, so
-- the cost follows the period and the items shown, not the length of the history.
WITH asOn(day) AS (
    SELECT substr(:Date, 1, 4) || '-' || substr(:Date, 5, 2) || '-' || substr(:Date, 7, 2)
),
sales AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-1 days') THEN m.QtyOut ELSE 0 END) AS D01,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-2 days') THEN m.QtyOut ELSE 0 END) AS D02,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-3 days') THEN m.QtyOut ELSE 0 END) AS D03,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-4 days') THEN m.QtyOut ELSE 0 END) AS D04,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-5 days') THEN m.QtyOut ELSE 0 END) AS D05,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-6 days') THEN m.QtyOut ELSE 0 END) AS D06,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-7 days') THEN m.QtyOut ELSE 0 END) AS D07,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-8 days') THEN m.QtyOut ELSE 0 END) AS D08,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-9 days') THEN m.QtyOut ELSE 0 END) AS D09,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-10 days') THEN m.QtyOut ELSE 0 END) AS D10,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-11 days') THEN m.QtyOut ELSE 0 END) AS D11,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-12 days') THEN m.QtyOut ELSE 0 END) AS D12,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-13 days') THEN m.QtyOut ELSE 0 END) AS D13,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-14 days') THEN m.QtyOut ELSE 0 END) AS D14,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-15 days') THEN m.QtyOut ELSE 0 END) AS D15,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-16 days') THEN m.QtyOut ELSE 0 END) AS D16,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-17 days') THEN m.QtyOut ELSE 0 END) AS D17,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-18 days') THEN m.QtyOut ELSE 0 END) AS D18,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-19 days') THEN m.QtyOut ELSE 0 END) AS D19,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-20 days') THEN m.QtyOut ELSE 0 END) AS D20,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-21 days') THEN m.QtyOut ELSE 0 END) AS D21,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-22 days') THEN m.QtyOut ELSE 0 END) AS D22,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-23 days') THEN m.QtyOut ELSE 0 END) AS D23,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-24 days') THEN m.QtyOut ELSE 0 END) AS D24,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-25 days') THEN m.QtyOut ELSE 0 END) AS D25,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-26 days') THEN m.QtyOut ELSE 0 END) AS D26,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-27 days') THEN m.QtyOut ELSE 0 END) AS D27,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-28 days') THEN m.QtyOut ELSE 0 END) AS D28,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-29 days') THEN m.QtyOut ELSE 0 END) AS D29,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = date(asOn.day, '-30 days') THEN m.QtyOut ELSE 0 END) AS D30
    FROM asOn CROSS JOIN aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementType = 'SAL' AND m.MovementDate >= date(asOn.day, '-30 days')
      AND m.MovementDate <= date(asOn.day, '-1 days')
      AND m.CompanyID = cast(:CompanyID AS INTEGER)
      AND (cast(ifnull(:DepartmentID, '') AS TEXT) IN ('', '0')
           OR coalesce(s.DepartmentID, g.DepartmentID) = cast(:DepartmentID AS INTEGER))
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       t.D01, t.D02, t.D03, t.D04, t.D05, t.D06, t.D07, t.D08, t.D09, t.D10,
       t.D11, t.D12, t.D13, t.D14, t.D15, t.D16, t.D17, t.D18, t.D19, t.D20, t.D21, t.D22, t.D23, t.D24, t.D25,
       t.D26, t.D27, t.D28, t.D29, t.D30, t.Stock, t.Sold30,
       t.Sold30 / 30.0 AS AvgDailySales, t.Sold30 AS Forecast30,
       CASE WHEN t.Sold30 > 0 THEN max(t.Stock, 0) / (t.Sold30 / 30.0) END AS DaysOfCover
FROM (SELECT sales.*, D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09 + D10 + D11 + D12 + D13 + D14 + D15 + D16 + D17 + D18 + D19 + D20 + D21 + D22 + D23 + D24 + D25 + D26 + D27 + D28 + D29 + D30 AS Sold30,
             coalesce((SELECT sum(st.Stock) FROM MOiGodownBinStock st JOIN aGodown g ON g.GodownID = st.GodownID
                       WHERE st.ItemID = sales.ItemID AND g.CompanyID = cast(:CompanyID AS INTEGER)
                         AND (cast(ifnull(:DepartmentID, '') AS TEXT) IN ('', '0')
                              OR g.DepartmentID = cast(:DepartmentID AS INTEGER))), 0)
             + coalesce((SELECT sum(st.Stock) FROM MOsShopBinStock st JOIN aShops s ON s.ShopID = st.ShopID
                         WHERE st.ItemID = sales.ItemID AND s.CompanyID = cast(:CompanyID AS INTEGER)
                           AND (cast(ifnull(:DepartmentID, '') AS TEXT) IN ('', '0')
                                OR s.DepartmentID = cast(:DepartmentID AS INTEGER))), 0)
             - coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                         LEFT JOIN aShops s ON s.ShopID = m.ShopID
                         LEFT JOIN aGodown g ON g.GodownID = m.GodownID
                         WHERE m.ItemID = sales.ItemID AND m.MovementDate > asOn.day
                           AND m.CompanyID = cast(:CompanyID AS INTEGER)
                           AND (cast(ifnull(:DepartmentID, '') AS TEXT) IN ('', '0')
                                OR coalesce(s.DepartmentID, g.DepartmentID) = cast(:DepartmentID AS INTEGER))), 0)
                 AS Stock
      FROM sales CROSS JOIN asOn) t
JOIN aItem i ON i.ItemID = t.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE t.Sold30 > 0
  AND (cast(ifnull(:strItemID, '') AS TEXT) IN ('', '0') OR i.ItemID = cast(:strItemID AS INTEGER))
  AND (ifnull(:strCategoryID, '') = '' OR ',' || :strCategoryID || ',' LIKE '%,' || i.ItemCategoryID || ',%')
