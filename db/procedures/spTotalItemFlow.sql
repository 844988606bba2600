-- Movement of every item over a period at the shops and godowns asked for: stock before the period, what
-- came in from vendors, went to customers, came back, moved between locations and was issued or adjusted,
-- and the stock at its end. Parameters: :strCategoryId and :strBrandID (comma-joined ids, empty for all),
-- :intItemID (0 = every item), :strFromDate, :strToDate (yyyymmdd), :strShopId and :strGodownId (comma-joined
-- location ids; an empty list does not restrict that kind of location).
-- The stock before the period is, per location, the month-end next to the first day (one row of the
-- month-end table): the end of the month before it plus that month's movements before the first day, or,
-- from the 16th on, the end of its own month less that month's movements from the first day on. The stock
-- at the period's end is that plus what moved during it. So only the period and at most half a month
-- besides are read (through the date index), however long the history. The locations an item ever moved
-- at are those the bin stock tables hold for it. An item is listed when it moved at one of the locations
-- on or before the last day: a month-end of that location before the last day's month, or a movement of
-- that month up to the day.
WITH d(FirstDay, LastDay, MonthStart) AS (
    SELECT CAST(:strFromDate AS TEXT), CAST(:strToDate AS TEXT), substr(:strFromDate, 1, 7) || '-01'
),
b(FirstDay, LastDay, MonthStart, NextStart) AS (
    SELECT FirstDay, LastDay, MonthStart, date(MonthStart, '+1 month') FROM d
),
period(FirstDay, LastDay, Late, BaseBefore, Lo, MonthEnd, UpTo, ToMonth, ToMonthStart) AS (
    SELECT FirstDay, LastDay, Late, CASE WHEN Late = 1 THEN substr(NextStart, 1, 7) ELSE substr(FirstDay, 1, 7) END,
           CASE WHEN Late = 1 THEN FirstDay ELSE MonthStart END, MonthEnd,
           CASE WHEN LastDay > FirstDay AND (Late = 0 OR LastDay > MonthEnd) THEN LastDay
                WHEN Late = 1 THEN MonthEnd ELSE FirstDay END,
           substr(LastDay, 1, 7), substr(LastDay, 1, 7) || '-01'
    FROM (SELECT FirstDay, LastDay, MonthStart, NextStart, date(NextStart, '-1 day') AS MonthEnd,
                 CASE WHEN CAST(substr(FirstDay, 9, 2) AS INTEGER) > 15 THEN 1 ELSE 0 END AS Late
          FROM b) x
),
places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE coalesce(:strShopId, '') = '' OR ',' || replace(:strShopId, ' ', '') || ',' LIKE '%,' || ShopID || ',%'
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE coalesce(:strGodownId, '') = ''
       OR ',' || replace(:strGodownId, ' ', '') || ',' LIKE '%,' || GodownID || ',%'
),
items AS (
    SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active
    FROM aItem i
    JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
    WHERE (coalesce(:strCategoryId, '') = ''
           OR ',' || replace(:strCategoryId, ' ', '') || ',' LIKE '%,' || i.ItemCategoryID || ',%')
      AND (coalesce(CAST(:intItemID AS INTEGER), 0) = 0 OR i.ItemID = CAST(:intItemID AS INTEGER))
      AND (coalesce(:strBrandID, '') = '' OR i.Brand IN (SELECT b.BrandName FROM aBrandMaster b
                                                        WHERE ',' || replace(:strBrandID, ' ', '') || ',' LIKE '%,' || b.BrandID || ',%'))
),
cards AS (
    SELECT DISTINCT 'G' AS Kind, st.GodownID AS PlaceID, st.ItemID
    FROM MOiGodownBinStock st JOIN places p ON p.Kind = 'G' AND p.PlaceID = st.GodownID
    WHERE st.ItemID IN (SELECT ItemID FROM items)
    UNION ALL
    SELECT DISTINCT 'S', st.ShopID, st.ItemID
    FROM MOsShopBinStock st JOIN places p ON p.Kind = 'S' AND p.PlaceID = st.ShopID
    WHERE st.ItemID IN (SELECT ItemID FROM items)
),
-- Each card's month-end is one seek of the month-end table (a server plans a join on "the latest month
-- before" as a filter over all of a card's months).
monthEnd AS (
    SELECT ItemID, sum(Qty) AS Qty, sum(Value) AS Value
    FROM (SELECT c.ItemID,
                 (SELECT e.Stock FROM MOStockMonthEnd e
                  WHERE e.ItemID = c.ItemID AND e.Kind = c.Kind
                    AND e.PlaceID = c.PlaceID AND e.Month < pd.BaseBefore
                  ORDER BY e.Month DESC LIMIT 1) AS Qty,
                 (SELECT e.Value FROM MOStockMonthEnd e
                  WHERE e.ItemID = c.ItemID AND e.Kind = c.Kind
                    AND e.PlaceID = c.PlaceID AND e.Month < pd.BaseBefore
                  ORDER BY e.Month DESC LIMIT 1) AS Value
          FROM period pd CROSS JOIN cards c) AS cardEnd
    GROUP BY ItemID
),
since AS (
    SELECT m.ItemID,
           sum(CASE WHEN pd.Late = 0 AND m.MovementDate < pd.FirstDay THEN m.QtyIn - m.QtyOut
                    WHEN pd.Late = 1 AND m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.MonthEnd
                    THEN m.QtyOut - m.QtyIn ELSE 0 END) AS BeforeQty,
           sum(CASE WHEN pd.Late = 0 AND m.MovementDate < pd.FirstDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost
                    WHEN pd.Late = 1 AND m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.MonthEnd
                    THEN (m.QtyOut - m.QtyIn) * m.UnitCost ELSE 0 END) AS BeforeValue,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END)
               AS PeriodQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay
                    THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS PeriodValue,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay
                     AND m.MovementType IN ('OPN', 'RCV') THEN m.QtyIn ELSE 0 END) AS ReceivedQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay AND m.MovementType = 'SAL'
                    THEN m.QtyOut ELSE 0 END) AS SoldQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay AND m.MovementType = 'RET'
                    THEN m.QtyIn ELSE 0 END) AS ReturnedQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay AND m.MovementType = 'TIN'
                    THEN m.QtyIn ELSE 0 END) AS TransferInQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay AND m.MovementType = 'TOU'
                    THEN m.QtyOut ELSE 0 END) AS TransferOutQty,
           sum(CASE WHEN m.MovementDate >= pd.FirstDay AND m.MovementDate <= pd.LastDay
                     AND m.MovementType IN ('ISS', 'ADJ') THEN m.QtyIn - m.QtyOut ELSE 0 END) AS AdjustedQty
    FROM period pd CROSS JOIN aStockMovement m
    JOIN places p ON p.Kind = CASE WHEN m.GodownID IS NULL THEN 'S' ELSE 'G' END
                 AND p.PlaceID = coalesce(m.GodownID, m.ShopID)
    WHERE m.MovementDate >= pd.Lo AND m.MovementDate <= pd.UpTo
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, i.CategoryNameDescription, i.Active,
       coalesce(n.Qty, 0) + coalesce(s.BeforeQty, 0) AS OpeningQty,
       coalesce(s.ReceivedQty, 0) AS ReceivedQty, coalesce(s.SoldQty, 0) AS SoldQty,
       coalesce(s.ReturnedQty, 0) AS ReturnedQty, coalesce(s.TransferInQty, 0) AS TransferInQty,
       coalesce(s.TransferOutQty, 0) AS TransferOutQty, coalesce(s.AdjustedQty, 0) AS AdjustedQty,
       coalesce(n.Qty, 0) + coalesce(s.BeforeQty, 0) + coalesce(s.PeriodQty, 0) AS ClosingQty,
       coalesce(n.Value, 0) + coalesce(s.BeforeValue, 0) + coalesce(s.PeriodValue, 0) AS ClosingValue
FROM items i
CROSS JOIN period pd
LEFT JOIN monthEnd n ON n.ItemID = i.ItemID
LEFT JOIN since s ON s.ItemID = i.ItemID
WHERE EXISTS (SELECT 1 FROM cards c
              WHERE c.ItemID = i.ItemID
                AND CASE WHEN EXISTS (SELECT 1 FROM MOStockMonthEnd f
                                      WHERE f.ItemID = c.ItemID AND f.Kind = c.Kind AND f.PlaceID = c.PlaceID
                                        AND f.Month < pd.ToMonth) THEN 1
                         WHEN c.Kind = 'G' AND EXISTS (SELECT 1 FROM aStockMovement x
                                                       WHERE x.GodownID = c.PlaceID AND x.ItemID = c.ItemID
                                                         AND x.MovementDate >= pd.ToMonthStart
                                                         AND x.MovementDate <= pd.LastDay) THEN 1
                         WHEN c.Kind = 'S' AND EXISTS (SELECT 1 FROM aStockMovement x
                                                       WHERE x.ShopID = c.PlaceID AND x.ItemID = c.ItemID
                                                         AND x.MovementDate >= pd.ToMonthStart
                                                         AND x.MovementDate <= pd.LastDay) THEN 1
                         ELSE 0 END = 1)
ORDER BY i.CategoryNameDescription, i.ItemCode
