-- Stock balance per shop and item over a period on SQL Server: the rows of
-- procedures/spStockBalancingShopWise.sql. The opening stock is the month-end next to the first day
-- (the end of the month before it, or of its own month from the 16th on) plus or less the movements between
-- the two, the closing stock that plus what moved during the period: only the period and at most half a
-- month besides are read.
CREATE OR ALTER FUNCTION hqreports.spStockBalancingShopWise(
    @intActive nvarchar(4000), @intShopID nvarchar(4000), @strFromDate nvarchar(4000),
    @strToDate nvarchar(4000), @strType nvarchar(4000))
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
cards AS (
    SELECT DISTINCT b.ShopID, b.ItemID
    FROM MOsShopBinStock b
    WHERE coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR b.ShopID = TRY_CAST(@intShopID AS int)
),
since AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN p.Late = 0 AND m.MovementDate < p.FirstDay THEN m.QtyIn - m.QtyOut
                    WHEN p.Late = 1 AND m.MovementDate >= p.FirstDay AND m.MovementDate <= p.MonthEnd
                    THEN m.QtyOut - m.QtyIn ELSE 0 END) AS BeforeQty,
           sum(CASE WHEN p.Late = 0 AND m.MovementDate < p.FirstDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost
                    WHEN p.Late = 1 AND m.MovementDate >= p.FirstDay AND m.MovementDate <= p.MonthEnd
                    THEN (m.QtyOut - m.QtyIn) * m.UnitCost ELSE 0 END) AS BeforeValue,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyIn * m.UnitCost ELSE 0 END)
               AS ValueIn,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyOut * m.UnitCost ELSE 0 END)
               AS ValueOut
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.Lo AND m.MovementDate <= p.UpTo
      AND CASE WHEN m.ShopID IS NULL THEN 0
               WHEN coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR m.ShopID = TRY_CAST(@intShopID AS int) THEN 1
               ELSE 0 END = 1
    GROUP BY m.ShopID, m.ItemID
),
moves AS (
    SELECT c.ShopID, c.ItemID,
           coalesce(e.Stock, 0) + coalesce(s.BeforeQty, 0) AS OpeningQty,
           coalesce(e.Value, 0) + coalesce(s.BeforeValue, 0) AS OpeningValue,
           coalesce(s.QtyIn, 0) AS QtyIn, coalesce(s.ValueIn, 0) AS ValueIn,
           coalesce(s.QtyOut, 0) AS QtyOut, coalesce(s.ValueOut, 0) AS ValueOut
    FROM period p CROSS JOIN cards c
    LEFT JOIN MOStockMonthEnd e
      ON e.ItemID = c.ItemID AND e.Kind = 'S' AND e.PlaceID = c.ShopID
     AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                    WHERE f.ItemID = c.ItemID AND f.Kind = 'S' AND f.PlaceID = c.ShopID AND f.Month < p.BaseBefore)
    LEFT JOIN since s ON s.ShopID = c.ShopID AND s.ItemID = c.ItemID
    WHERE CASE WHEN EXISTS (SELECT 1 FROM MOStockMonthEnd f
                            WHERE f.ItemID = c.ItemID AND f.Kind = 'S' AND f.PlaceID = c.ShopID AND f.Month < p.ToMonth)
               THEN 1
               WHEN EXISTS (SELECT 1 FROM aStockMovement x
                            WHERE x.ShopID = c.ShopID AND x.ItemID = c.ItemID
                              AND x.MovementDate >= p.ToMonthStart AND x.MovementDate <= p.LastDay)
               THEN 1 ELSE 0 END = 1
)
SELECT mv.ShopID, l.ShopName, mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aShops l ON l.ShopID = mv.ShopID
JOIN aItem i ON i.ItemID = mv.ItemID
WHERE coalesce(TRY_CAST(@intActive AS int), 0) = 0 OR i.Active = 1;
GO
