-- Movement of every item over a period at the shops and godowns asked for: stock before the period, what
-- came in from vendors, went to customers, came back, moved between locations and was issued or adjusted,
-- and the stock at its end. Parameters: :strCategoryId and :strBrandID (comma-joined ids, empty for all),
-- :intItemID (0 = every item), :strFromDate, :strToDate (yyyymmdd), :strShopId and :strGodownId (comma-joined
-- location ids; an empty list does not restrict that kind of location).
-- The stock before the period is, per location, the month-end before the first day's month (one row of
-- the month-end table) plus the movements of that month before the first day; the stock at its end is
-- that plus what moved during the period. So only the movements from the first of the first day's month to
-- the last day are read (through the date index), however long the history. An item is listed when it
-- moved at one of the locations on or before the last day: a month-end before the last day's month, or a
-- movement of that month up to the day.
WITH period(FirstDay, LastDay, FromMonth, FromMonthStart, ToMonth, ToMonthStart, UpTo) AS (
    SELECT CAST(:strFromDate AS TEXT), CAST(:strToDate AS TEXT), substr(:strFromDate, 1, 7),
           substr(:strFromDate, 1, 7) || '-01', substr(:strToDate, 1, 7), substr(:strToDate, 1, 7) || '-01',
           CASE WHEN CAST(:strToDate AS TEXT) > CAST(:strFromDate AS TEXT) THEN CAST(:strToDate AS TEXT)
                ELSE CAST(:strFromDate AS TEXT) END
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
monthEnd AS (
    SELECT i.ItemID, sum(e.Stock) AS Qty, sum(e.Value) AS Value
    FROM period pd CROSS JOIN items i CROSS JOIN places p CROSS JOIN MOStockMonthEnd e
    WHERE e.ItemID = i.ItemID AND e.Kind = p.Kind AND e.PlaceID = p.PlaceID
      AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                     WHERE f.ItemID = i.ItemID AND f.Kind = p.Kind AND f.PlaceID = p.PlaceID AND f.Month < pd.FromMonth)
    GROUP BY i.ItemID
),
since AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementDate < pd.FirstDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS BeforeQty,
           sum(CASE WHEN m.MovementDate < pd.FirstDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS BeforeValue,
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
    JOIN places p ON (p.Kind = 'G' AND p.PlaceID = m.GodownID) OR (p.Kind = 'S' AND p.PlaceID = m.ShopID)
    WHERE m.MovementDate >= pd.FromMonthStart AND m.MovementDate <= pd.UpTo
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
WHERE EXISTS (SELECT 1 FROM places p
              JOIN MOStockMonthEnd f ON f.ItemID = i.ItemID AND f.Kind = p.Kind AND f.PlaceID = p.PlaceID
              WHERE f.Month < pd.ToMonth)
   OR EXISTS (SELECT 1 FROM aStockMovement x
              JOIN places p ON (p.Kind = 'G' AND p.PlaceID = x.GodownID) OR (p.Kind = 'S' AND p.PlaceID = x.ShopID)
              WHERE x.ItemID = i.ItemID AND x.MovementDate >= pd.ToMonthStart AND x.MovementDate <= pd.LastDay)
ORDER BY i.CategoryNameDescription, i.ItemCode
