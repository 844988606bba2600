-- Stock balance per shop and item over a period on SQL Server: the rows of
-- procedures/spStockBalancingShopWise.sql. The opening stock is the month-end before the first
-- day's month plus the movements of that month before the first day, the closing stock that plus what moved
-- during the period: only the movements from the first of that month to the last day are read.
CREATE OR ALTER FUNCTION hqreports.spStockBalancingShopWise(
    @intActive nvarchar(4000), @intShopID nvarchar(4000), @strFromDate nvarchar(4000),
    @strToDate nvarchar(4000), @strType nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH d(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
period(FirstDay, LastDay, FromMonth, FromMonthStart, ToMonth, ToMonthStart, UpTo) AS (
    SELECT FirstDay, LastDay, CONVERT(char(7), FirstDay, 126), DATEFROMPARTS(YEAR(FirstDay), MONTH(FirstDay), 1),
           CONVERT(char(7), LastDay, 126), DATEFROMPARTS(YEAR(LastDay), MONTH(LastDay), 1),
           CASE WHEN LastDay > FirstDay THEN LastDay ELSE FirstDay END
    FROM d
),
cards AS (
    SELECT DISTINCT b.ShopID, b.ItemID
    FROM MOsShopBinStock b
    WHERE coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR b.ShopID = TRY_CAST(@intShopID AS int)
),
since AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN m.MovementDate < p.FirstDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS BeforeQty,
           sum(CASE WHEN m.MovementDate < p.FirstDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS BeforeValue,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyIn * m.UnitCost ELSE 0 END)
               AS ValueIn,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate >= p.FirstDay AND m.MovementDate <= p.LastDay THEN m.QtyOut * m.UnitCost ELSE 0 END)
               AS ValueOut
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.FromMonthStart AND m.MovementDate <= p.UpTo AND m.ShopID IS NOT NULL
      AND (coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR m.ShopID = TRY_CAST(@intShopID AS int))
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
                    WHERE f.ItemID = c.ItemID AND f.Kind = 'S' AND f.PlaceID = c.ShopID AND f.Month < p.FromMonth)
    LEFT JOIN since s ON s.ShopID = c.ShopID AND s.ItemID = c.ItemID
    WHERE EXISTS (SELECT 1 FROM MOStockMonthEnd f
                  WHERE f.ItemID = c.ItemID AND f.Kind = 'S' AND f.PlaceID = c.ShopID AND f.Month < p.ToMonth)
       OR EXISTS (SELECT 1 FROM aStockMovement x
                  WHERE x.ShopID = c.ShopID AND x.ItemID = c.ItemID
                    AND x.MovementDate >= p.ToMonthStart AND x.MovementDate <= p.LastDay)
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
