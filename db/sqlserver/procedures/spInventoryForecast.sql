-- Items whose stock runs out within a duration from the forecast date, on SQL Server: the rows of
-- procedures/spInventoryForecast.sql. Only the items sold in the 90 days before the date can run out, so the
-- sales are read first through the date index and the stock as on the date only for those items: the
-- month-end stock before the date's month (month-end tables the movement triggers keep, months as
-- 'YYYY-MM') plus what moved in that month up to the date. A duration in months counts as the SQLite source
-- counts it: the same day of the month that many months on, a day past the month's end running into the
-- next month.
CREATE OR ALTER FUNCTION hqreports.spInventoryForecast(
    @bitDurationInDays nvarchar(4000), @intDuration nvarchar(4000), @strCategoryId nvarchar(4000),
    @strDepartmentId nvarchar(4000), @strForecastFrom nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH asOnDay(OnDay) AS (
    SELECT TRY_CAST(NULLIF(@strForecastFrom, '') AS date)
),
asOn(OnDay, MonthKey, MonthStart, horizon) AS (
    SELECT OnDay, CONVERT(char(7), OnDay, 126), DATEFROMPARTS(YEAR(OnDay), MONTH(OnDay), 1),
           CASE WHEN TRY_CAST(@bitDurationInDays AS int) = 0
                THEN DATEDIFF(day, OnDay, DATEADD(day, DAY(OnDay) - 1,
                                                  DATEADD(month, TRY_CAST(@intDuration AS int),
                                                          DATEFROMPARTS(YEAR(OnDay), MONTH(OnDay), 1))))
                ELSE TRY_CAST(@intDuration AS int) END
    FROM asOnDay
),
sold AS (
    SELECT m.ItemID, CAST(sum(m.QtyOut - 0) AS float) / 90 AS AvgDailySales
    FROM asOn CROSS JOIN aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementType = 'SAL' AND m.MovementDate <= asOn.OnDay AND m.MovementDate > DATEADD(day, -90, asOn.OnDay)
      AND (isnull(@strDepartmentId, '') IN ('', '0')
           OR coalesce(s.DepartmentID, g.DepartmentID) = TRY_CAST(NULLIF(@strDepartmentId, '') AS int))
    GROUP BY m.ItemID
),
places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE isnull(@strDepartmentId, '') IN ('', '0') OR DepartmentID = TRY_CAST(NULLIF(@strDepartmentId, '') AS int)
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE isnull(@strDepartmentId, '') IN ('', '0') OR DepartmentID = TRY_CAST(NULLIF(@strDepartmentId, '') AS int)
),
position AS (
    SELECT sold.ItemID, sold.AvgDailySales,
           CASE WHEN isnull(@strDepartmentId, '') IN ('', '0')
                THEN coalesce((SELECT e.Stock FROM MOItemMonthEnd e
                               WHERE e.ItemID = sold.ItemID
                                 AND e.Month = (SELECT max(f.Month) FROM MOItemMonthEnd f
                                                WHERE f.ItemID = sold.ItemID AND f.Month < asOn.MonthKey)), 0)
                ELSE coalesce((SELECT sum(e.Stock)
                               FROM places p
                               JOIN MOStockMonthEnd e
                                 ON e.ItemID = sold.ItemID AND e.Kind = p.Kind AND e.PlaceID = p.PlaceID
                                AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                                               WHERE f.ItemID = sold.ItemID AND f.Kind = p.Kind
                                                 AND f.PlaceID = p.PlaceID AND f.Month < asOn.MonthKey)), 0) END
           + coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                       LEFT JOIN aShops s ON s.ShopID = m.ShopID
                       LEFT JOIN aGodown g ON g.GodownID = m.GodownID
                       WHERE m.ItemID = sold.ItemID AND m.MovementDate >= asOn.MonthStart
                         AND m.MovementDate <= asOn.OnDay
                         AND (isnull(@strDepartmentId, '') IN ('', '0')
                              OR coalesce(s.DepartmentID, g.DepartmentID)
                                 = TRY_CAST(NULLIF(@strDepartmentId, '') AS int))), 0)
               AS Stock
    FROM sold CROSS JOIN asOn
),
cover AS (
    SELECT p.ItemID, p.Stock, p.AvgDailySales, CASE WHEN p.Stock > 0 THEN p.Stock ELSE 0 END AS Held,
           (CASE WHEN p.Stock > 0 THEN p.Stock ELSE 0 END) / NULLIF(p.AvgDailySales, 0) AS DaysOfCover
    FROM position p
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       p.Stock, p.AvgDailySales, p.DaysOfCover,
       CASE WHEN p.DaysOfCover < asOn.horizon THEN DATEADD(day, CAST(p.DaysOfCover AS int), asOn.OnDay) END
           AS StockOutDate,
       asOn.horizon * p.AvgDailySales - p.Held AS QtyRequired
FROM cover p CROSS JOIN asOn
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.Active = 1 AND p.AvgDailySales > 0 AND p.DaysOfCover < asOn.horizon
  AND (isnull(@strCategoryId, '') = ''
       OR ',' + @strCategoryId + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%');
GO
