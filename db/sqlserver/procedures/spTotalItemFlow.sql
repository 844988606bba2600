-- Movement of every item over a period at the shops and godowns asked for, on SQL Server: the rows of
-- procedures/spTotalItemFlow.sql. Dates arrive as yyyy-mm-dd or yyyymmdd. The stock before the period is,
-- per location, the month-end next to the first day (the end of the month before it, or of its own month
-- from the 16th on) plus or less the movements between the two; the stock at its end is that plus what
-- moved during the period. Only the period and at most half a month besides are read (date index).
CREATE OR ALTER FUNCTION hqreports.spTotalItemFlow(
    @intItemID nvarchar(4000), @strBrandID nvarchar(4000), @strCategoryId nvarchar(4000),
    @strFromDate nvarchar(4000), @strGodownId nvarchar(4000), @strShopId nvarchar(4000),
    @strToDate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH given(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
months(FirstDay, LastDay, MonthStart, NextStart, Late) AS (
    SELECT FirstDay, LastDay, DATEFROMPARTS(YEAR(FirstDay), MONTH(FirstDay), 1),
           DATEADD(month, 1, DATEFROMPARTS(YEAR(FirstDay), MONTH(FirstDay), 1)),
           CASE WHEN DAY(FirstDay) > 15 THEN 1 ELSE 0 END
    FROM given
),
bounds(FirstDay, LastDay, MonthStart, NextStart, MonthEnd, Late) AS (
    SELECT FirstDay, LastDay, MonthStart, NextStart, DATEADD(day, -1, NextStart), Late FROM months
),
period(FirstDay, LastDay, Late, BaseBefore, Lo, MonthEnd, UpTo, ToMonth, ToMonthStart) AS (
    SELECT FirstDay, LastDay, Late,
           CASE WHEN Late = 1 THEN CONVERT(char(7), NextStart, 126) ELSE CONVERT(char(7), FirstDay, 126) END,
           CASE WHEN Late = 1 THEN FirstDay ELSE MonthStart END, MonthEnd,
           CASE WHEN LastDay > FirstDay AND (Late = 0 OR LastDay > MonthEnd) THEN LastDay
                WHEN Late = 1 THEN MonthEnd ELSE FirstDay END,
           CONVERT(char(7), LastDay, 126), DATEFROMPARTS(YEAR(LastDay), MONTH(LastDay), 1)
    FROM bounds
),
places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE coalesce(@strShopId, '') = ''
       OR ',' + replace(@strShopId, ' ', '') + ',' LIKE '%,' + CAST(ShopID AS varchar(12)) + ',%'
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE coalesce(@strGodownId, '') = ''
       OR ',' + replace(@strGodownId, ' ', '') + ',' LIKE '%,' + CAST(GodownID AS varchar(12)) + ',%'
),
items AS (
    SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active
    FROM aItem i
    JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
    WHERE (coalesce(@strCategoryId, '') = ''
           OR ',' + replace(@strCategoryId, ' ', '') + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
      AND (coalesce(TRY_CAST(@intItemID AS int), 0) = 0 OR i.ItemID = TRY_CAST(@intItemID AS int))
      AND (coalesce(@strBrandID, '') = ''
           OR i.Brand IN (SELECT b.BrandName FROM aBrandMaster b
                          WHERE ',' + replace(@strBrandID, ' ', '') + ',' LIKE '%,' + CAST(b.BrandID AS varchar(12)) + ',%'))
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
monthEnd AS (
    SELECT c.ItemID, sum(e.Stock) AS Qty, sum(e.Value) AS Value
    FROM period pd CROSS JOIN cards c CROSS JOIN MOStockMonthEnd e
    WHERE e.ItemID = c.ItemID AND e.Kind = c.Kind AND e.PlaceID = c.PlaceID
      AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                     WHERE f.ItemID = c.ItemID AND f.Kind = c.Kind AND f.PlaceID = c.PlaceID AND f.Month < pd.BaseBefore)
    GROUP BY c.ItemID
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
                         ELSE 0 END = 1);
GO
